/*
 * Moves this workstation's settings between the ini file and the members of WorkstationSettings.
 * Tables pair each section and key with a member, and load() and save() walk the same tables, so a
 * row added there is both read and written. The chart's booking type, the two passwords, the main
 * window's place and the hint lines need their own steps outside the shared tables. Writing goes
 * through one helper that throws at the first refused key, which ends the save there.
 */
#include "app/WorkstationSettings.h"

#include "app/FileError.h"
#include "app/PasswordCipher.h"
#include "platform/IniFile.h"

namespace {

using Settings = WorkstationSettings;

// One row of a settings table. The pointer to member lets load() apply the same row to the
// defaults and to the object being filled; the member type decides which table a setting belongs
// to.
template <typename Member> struct Key {
    const char *section;
    const char *key;
    Member Settings::*member;
};

// A new whole-number setting needs a member with an initialiser and a row here. BOOKINGTYPE has no
// row because save() takes its value from the chart, not from the member.
const Key<int> IntegerKeys[] = {
    {"SETTINGS", "FORMSTYLE", &Settings::formStyle},         {"SETTINGS", "APPGROUP", &Settings::appGroup},
    {"SETTINGS", "SCROLLSPEED", &Settings::scrollSpeed},     {"SETTINGS", "DAYSTOHOLD", &Settings::daysToHold},
    {"ORVANTA", "DAYSTOSYNC", &Settings::orvantaDaysToSync},
};

// Kept apart from the int settings because a pointer to a qint16 member has a type of its own;
// load() reads these as int and narrows them.
const Key<qint16> ShortKeys[] = {
    {"SETTINGS", "BPLANHEIGHT", &Settings::bplanHeight},
    {"SETTINGS", "BPLANTHEME", &Settings::bplanTheme},
};

// Stored as "1" or "0" by way of flagText().
const Key<bool> FlagKeys[] = {
    {"SETTINGS", "RESERVATIONAUTOMATIC", &Settings::reservationAutomatic},
    {"SETTINGS", "SHOWRESERVATIONS", &Settings::showReservations},
    {"SETTINGS", "ASKBEFORE", &Settings::askBefore},
    {"SETTINGS", "ASKCUSTOMER", &Settings::askCustomer},
    {"SETTINGS", "ASKRENTOBJECT", &Settings::askRentObject},
    {"SETTINGS", "ASKOWNER", &Settings::askOwner},
    {"SETTINGS", "ASKPRICECLASS", &Settings::askPriceClass},
    {"SETTINGS", "ASKSERVICE", &Settings::askService},
    {"SETTINGS", "ASKENVIRONMENT", &Settings::askEnvironment},
    {"SETTINGS", "ASKMOVEBOOKING", &Settings::askMoveBooking},
    {"SETTINGS", "ASKRESIZEBOOKING", &Settings::askResizeBooking},
    {"SETTINGS", "SHOWINFORMATION", &Settings::showInformation},
    {"SETTINGS", "SHOWHOLIDAYS", &Settings::showHolidays},
    {"SETTINGS", "BPLANSPEEDUP", &Settings::bplanSpeedUp},
    {"SETTINGS", "OPENBOOKINGDIRECT", &Settings::openBookingDirect},
    {"SETTINGS", "EXACTSEARCH", &Settings::exactSearch},
    {"SETTINGS", "USEEXTENDETARRIVESEARCH", &Settings::useExtendetArriveSearch},
    {"SETTINGS", "ASKBACKUP", &Settings::askBackup},
    {"ORVANTA", "USEPROXY", &Settings::orvantaUseProxy},
    {"ORVANTA", "USEANONYM", &Settings::orvantaUseAnonym},
    {"ORVANTA", "HIDEVAKANZENWINDOW", &Settings::orvantaHideVakanzenWindow},
    {"ORVANTA", "HIDEENQUIRIESWINDOW", &Settings::orvantaHideEnquiriesWindow},
    {"ORVANTA", "USEANFRAGEN", &Settings::orvantaUseAnfragen},
    {"ORVANTA", "CLOSEREQUESTWINDOW", &Settings::orvantaCloseRequestWindow},
    {"RAS", "USERAS", &Settings::rasUseRas},
    {"PRINT", "OOOOVERWRITE", &Settings::printOooOverwrite},
    {"MAINFORM", "HIDEINFO", &Settings::mainFormHideInfo},
    {"MAINFORM", "CLOSEQUESTION", &Settings::mainFormCloseQuestion},
};

// The two USERPASS entries are absent on purpose: as rows here they would be written in plain
// text, without the cipher.
const Key<QString> TextKeys[] = {
    {"SETTINGS", "PICTUREPATH", &Settings::picturePath},
    {"ORVANTA", "HOST", &Settings::orvantaHost},
    {"ORVANTA", "PORT", &Settings::orvantaPort},
    {"ORVANTA", "PROXY", &Settings::orvantaProxy},
    {"ORVANTA", "PROXYPORT", &Settings::orvantaProxyPort},
    {"ORVANTA", "USERID", &Settings::orvantaUserId},
    {"ORVANTA", "VAKANZENPATH", &Settings::orvantaVakanzenPath},
    {"ORVANTA", "VAKANZENNAME", &Settings::orvantaVakanzenName},
    {"ORVANTA", "ANFRAGENPATH", &Settings::orvantaAnfragenPath},
    {"ORVANTA", "ANFRAGENNAME", &Settings::orvantaAnfragenName},
    {"ORVANTA", "VAKANZENPATH_LOCAL", &Settings::orvantaVakanzenPathLocal},
    {"RAS", "CONNECTION", &Settings::rasConnection},
    {"RAS", "USERID", &Settings::rasUserId},
    {"RAS", "DOMAIN", &Settings::rasDomain},
    {"PRINT", "OOOHOST", &Settings::printOooHost},
    {"PRINT", "OOOPORT", &Settings::printOooPort},
};

// Like Key, but it points into WindowGeometry and needs no section, as its rows all belong to
// MainFormSection.
struct GeometryKey {
    const char *key;
    int WindowGeometry::*member;
};

// Apart from the flags of the same section because their fallback is the window's present place,
// not a fixed default.
const GeometryKey MainFormKeys[] = {
    {"POSLEFT", &WindowGeometry::left},  {"POSTOP", &WindowGeometry::top},  {"WIDTH", &WindowGeometry::width},
    {"HEIGHT", &WindowGeometry::height}, {"STATE", &WindowGeometry::state},
};

const QString SettingsSection = QStringLiteral("SETTINGS");
const QString BookingTypeKey = QStringLiteral("BOOKINGTYPE");
const QString MainFormSection = QStringLiteral("MAINFORM");
const QString InfoSection = QStringLiteral("INFO");
// The same key name serves both the ORVANTA and the RAS section.
const QString PasswordKey = QStringLiteral("USERPASS");
const QString OrvantaSection = QStringLiteral("ORVANTA");
const QString RasSection = QStringLiteral("RAS");

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Writes one key; a refused write leaves the settings half saved, so the caller hears of it.
void write(IniFile &config, const QString &section, const QString &key, const QString &value)
{
    // The three texts go into one arg() call, so a "%3" inside a hint caption used as key isn't
    // taken for a placeholder.
    if (!config.writeString(section, key, value))
        throw FileError(QStringLiteral("Die Einstellung %1/%2 kann nicht in %3 geschrieben werden.")
                            .arg(section, key, config.fileName()));
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool BookingHintItems::shown(const QString &caption)
{
    // try_emplace() inserts false only for an unknown caption and leaves a known one as it is.
    // Asking thus changes the map, and the next save() writes the new caption as "0".
    return m_items.try_emplace(caption, false).first->second;
}

void WorkstationSettings::load(const IniFile &config, const WindowGeometry &mainWindowNow)
{
    // A fresh object supplies the fallbacks. Taking them from this object instead would let old
    // values survive a second load() when their key has gone from the file.
    const Settings defaults;
    for (const auto &[section, key, member] : IntegerKeys)
        this->*member = config.readInteger(text(section), text(key), defaults.*member);
    for (const auto &[section, key, member] : ShortKeys)
        this->*member = static_cast<qint16>(config.readInteger(text(section), text(key), defaults.*member));
    for (const auto &[section, key, member] : FlagKeys)
        this->*member = config.readBool(text(section), text(key), defaults.*member);
    for (const auto &[section, key, member] : TextKeys)
        this->*member = config.readString(text(section), text(key), defaults.*member);
    bookingType = config.readInteger(SettingsSection, BookingTypeKey, defaults.bookingType);

    // The cipher keys come from the same file and must be there before either password is
    // deciphered; each password has its own key.
    const PasswordKeys passwordKeys = PasswordKeys::read(config);
    orvantaUserPass = DecryptFromHex(config.readString(OrvantaSection, PasswordKey, {}), passwordKeys.orvanta);
    rasUserPass = DecryptFromHex(config.readString(RasSection, PasswordKey, {}), passwordKeys.dialUp);

    // A file without WIDTH, loaded while the main window is 1024 wide, gives 1024 and not the
    // initialiser 0.
    for (const auto &[key, member] : MainFormKeys)
        mainForm.*member = config.readInteger(MainFormSection, text(key), mainWindowNow.*member);

    // Captions are free text, so the keys are listed from the file instead of a table. Captions
    // the file lacks stay in the map untouched.
    for (const QString &caption : config.readSection(InfoSection))
        bookingHintItems.set(caption, config.readBool(InfoSection, caption, true));
}

// Writes key by key, so when one is refused, the exception leaves those before it written and
// those after it not.
void WorkstationSettings::save(IniFile &config, int chartBookingType) const
{
    for (const auto &[section, key, member] : IntegerKeys)
        write(config, text(section), text(key), QString::number(this->*member));
    for (const auto &[section, key, member] : ShortKeys)
        write(config, text(section), text(key), QString::number(this->*member));
    for (const auto &[section, key, member] : FlagKeys)
        write(config, text(section), text(key), flagText(this->*member));
    for (const auto &[section, key, member] : TextKeys)
        write(config, text(section), text(key), this->*member);
    // The member still holds what load() read, while the chart may have changed its mode since.
    write(config, SettingsSection, BookingTypeKey, QString::number(chartBookingType));

    // Read the same way as in load(), so that what is enciphered here can be deciphered there.
    const PasswordKeys passwordKeys = PasswordKeys::read(config);
    write(config, OrvantaSection, PasswordKey, EncryptToHex(orvantaUserPass, passwordKeys.orvanta));
    write(config, RasSection, PasswordKey, EncryptToHex(rasUserPass, passwordKeys.dialUp));

    for (const auto &[key, member] : MainFormKeys)
        write(config, MainFormSection, text(key), QString::number(mainForm.*member));

    // Includes captions that shown() added. Lines of the file that the map doesn't know are not
    // removed.
    for (const auto &[caption, shown] : bookingHintItems.items())
        write(config, InfoSection, caption, flagText(shown));
}

/*
 * Saves and loads the settings of a workstation through its configuration file and compares the
 * results field by field or as a whole. One function supplies settings that all differ from their
 * defaults; they go through a round trip and are also compared with a file written out by hand.
 * Other tests write a partial file or none, to show the defaults, or look at the stored text with
 * IniFile, which does not decipher passwords. Each test works in a program folder of its own, so
 * no file carries over to the next.
 */
#include "app/AppGlobals.h"
#include "app/FileError.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/PasswordCipher.h"
#include "support/FileMode.h"
#include "support/ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Stands in for the chart when saving: it supplies the booking type and ignores redrawing and
// printing.
class FakeChart : public IChartView {
public:
    explicit FakeChart(int bookingType) : m_bookingType(bookingType) {}
    int GetBookingType() const override { return m_bookingType; }
    void SetBookingType(int bookingType) override { m_bookingType = bookingType; }
    void setRedrawFull(bool) override {}
    void print() override {}

private:
    int m_bookingType;
};

// Every setting away from its default.
WorkstationSettings everySettingChanged()
{
    // A field left at its default would compare equal even if saving or loading dropped it. A new
    // setting therefore needs a line here with another value, and its key in the hand-written file
    // below.
    WorkstationSettings s;
    s.formStyle = 2;
    s.bookingType = 3;
    s.appGroup = 4;
    s.scrollSpeed = 150;
    s.bplanHeight = 2;
    s.bplanTheme = 1;
    s.reservationAutomatic = s.showReservations = true;
    s.daysToHold = 7;
    s.askBefore = s.askCustomer = s.askRentObject = s.askOwner = s.askPriceClass = true;
    s.askService = s.askEnvironment = s.askMoveBooking = s.askResizeBooking = true;
    s.showInformation = s.showHolidays = s.bplanSpeedUp = s.openBookingDirect = true;
    s.picturePath = "/srv/bilder/häuser/";
    s.exactSearch = s.useExtendetArriveSearch = false;
    s.askBackup = true;
    s.orvantaUseProxy = s.orvantaUseAnonym = s.orvantaHideVakanzenWindow = true;
    s.orvantaHideEnquiriesWindow = s.orvantaUseAnfragen = s.orvantaCloseRequestWindow = true;
    s.orvantaDaysToSync = 365;
    s.orvantaHost = "ftp.orvanta.example";
    s.orvantaPort = "2121";
    s.orvantaProxy = "proxy";
    s.orvantaProxyPort = "8080";
    s.orvantaUserId = "agentur";
    // Holds a semicolon, quotes, an equals sign, spaces and an umlaut, which mean something to an
    // INI file or take more than one byte in UTF-8.
    s.orvantaUserPass = "geheim; 'ä' =x";
    s.orvantaVakanzenPath = "/incoming";
    s.orvantaVakanzenName = "Vakanzen.";
    s.orvantaAnfragenPath = "/outgoing";
    s.orvantaAnfragenName = "anfragen.";
    s.orvantaVakanzenPathLocal = "/tmp/vakanzen";
    s.rasUseRas = false;
    s.rasConnection = "T-Online";
    s.rasUserId = "wahl";
    // Seventeen characters, so a password cut at sixteen would be noticed.
    s.rasUserPass = "0123456789abcdefX";
    s.rasDomain = "WORKGROUP";
    s.printOooOverwrite = true;
    s.printOooHost = "127.0.0.1";
    s.printOooPort = "8100";
    // In the order of POSLEFT, POSTOP, WIDTH, HEIGHT and STATE in the file below.
    s.mainForm = {10, 20, 800, 600, 2};
    s.mainFormHideInfo = s.mainFormCloseQuestion = false;
    s.bookingHintItems.set("Gast", true);
    s.bookingHintItems.set("Preis", false);
    s.bookingHintItems.set("Eigentümer", true);
    return s;
}

// Handed to loading as the main window's geometry for values the file lacks or that cannot be
// read.
const WindowGeometry DesignedWindow{100, 50, 1024, 768, 0};

class WorkstationSettingsFile : public ::testing::Test {
protected:
    // Reads the file anew into fresh settings at each call, so a result cannot come from what an
    // earlier save left in memory.
    WorkstationSettings loaded()
    {
        WorkstationSettings settings;
        TAppGlobals().loadConfig(*openConfigIni(), settings, DesignedWindow);
        return settings;
    }

    // Its data/config.ini is the file that openConfigIni() opens and configIniPath() names.
    ScopedProgramFolder folder;
};

TEST_F(WorkstationSettingsFile, ACompleteFileReadsBackEqualAndIsReadableByItsOwnerOnly)
{
    const WorkstationSettings saved = everySettingChanged();
    // Must give the same booking type as the settings, 3, because saving takes it from the chart.
    // Another number would make the comparison below fail.
    const FakeChart chart(3);
    TAppGlobals().saveConfig(*openConfigIni(), saved, &chart);
    EXPECT_EQ(unixMode(folder.filePath("data/config.ini")), 0600);
    EXPECT_TRUE(loaded() == saved);
}

// The file an existing workstation has, every key spelled as it always was.
TEST_F(WorkstationSettingsFile, AFileWrittenByAnotherWorkstationIsReadKeyByKey)
{
    // Enciphered here with the keys that loading has to use. A round trip would not notice a key
    // changed for saving and loading alike, but existing files would then lose their passwords;
    // this test notices it.
    const QByteArray orvantaPass = EncryptToHex("geheim; 'ä' =x", "MALVIRGO_TENDWAYQX").toUtf8();
    const QByteArray rasPass = EncryptToHex("0123456789abcdefX", "KOV_MIDLAGHT").toUtf8();
    // The lines end in CR LF. A carriage return left on a value would show in texts such as the
    // host or the picture path.
    folder.writeFile("data/config.ini",
                     "[SETTINGS]\r\nFORMSTYLE=2\r\nBOOKINGTYPE=3\r\nAPPGROUP=4\r\nSCROLLSPEED=150\r\nBPLANHEIGHT=2\r\n"
                     "BPLANTHEME=1\r\nRESERVATIONAUTOMATIC=1\r\nSHOWRESERVATIONS=1\r\nDAYSTOHOLD=7\r\nASKBEFORE=1\r\n"
                     "ASKCUSTOMER=1\r\nASKRENTOBJECT=1\r\nASKOWNER=1\r\nASKPRICECLASS=1\r\nASKSERVICE=1\r\n"
                     "ASKENVIRONMENT=1\r\nASKMOVEBOOKING=1\r\nASKRESIZEBOOKING=1\r\nSHOWINFORMATION=1\r\n"
                     "SHOWHOLIDAYS=1\r\nBPLANSPEEDUP=1\r\nOPENBOOKINGDIRECT=1\r\nPICTUREPATH=/srv/bilder/häuser/\r\n"
                     "EXACTSEARCH=0\r\nUSEEXTENDETARRIVESEARCH=0\r\nASKBACKUP=1\r\n"
                     "[ORVANTA]\r\nUSEPROXY=1\r\nUSEANONYM=1\r\nHIDEVAKANZENWINDOW=1\r\nHIDEENQUIRIESWINDOW=1\r\n"
                     "USEANFRAGEN=1\r\nCLOSEREQUESTWINDOW=1\r\nDAYSTOSYNC=365\r\nHOST=ftp.orvanta.example\r\n"
                     "PORT=2121\r\nPROXY=proxy\r\nPROXYPORT=8080\r\nUSERID=agentur\r\nUSERPASS=" +
                         orvantaPass +
                         "\r\nVAKANZENPATH=/incoming\r\nVAKANZENNAME=Vakanzen.\r\nANFRAGENPATH=/outgoing\r\n"
                         "ANFRAGENNAME=anfragen.\r\nVAKANZENPATH_LOCAL=/tmp/vakanzen\r\n"
                         "[RAS]\r\nUSERAS=0\r\nCONNECTION=T-Online\r\nUSERID=wahl\r\nUSERPASS=" +
                         rasPass +
                         "\r\nDOMAIN=WORKGROUP\r\n"
                         "[PRINT]\r\nOOOOVERWRITE=1\r\nOOOHOST=127.0.0.1\r\nOOOPORT=8100\r\n"
                         "[MAINFORM]\r\nPOSLEFT=10\r\nPOSTOP=20\r\nWIDTH=800\r\nHEIGHT=600\r\nSTATE=2\r\nHIDEINFO=0\r\n"
                         "CLOSEQUESTION=0\r\n"
                         "[INFO]\r\nGast=1\r\nPreis=0\r\nEigentümer=1\r\n");
    // Also catches a key renamed in saving and loading together, which the round trip above would
    // let pass.
    EXPECT_TRUE(loaded() == everySettingChanged());
}

TEST_F(WorkstationSettingsFile, WithoutAFileEverySettingHasItsDefault)
{
    WorkstationSettings expected;
    // The window is the one default that comes from the caller and not from the settings
    // themselves.
    expected.mainForm = DesignedWindow;
    const WorkstationSettings settings = loaded();
    EXPECT_TRUE(settings == expected);
    // Comparing with fresh settings would still pass if a default were changed, so some defaults
    // are named here by value.
    EXPECT_EQ(settings.formStyle, 0);
    EXPECT_EQ(settings.bplanHeight, 1);
    EXPECT_EQ(settings.picturePath, "./Bilder/");
    EXPECT_TRUE(settings.exactSearch && settings.useExtendetArriveSearch && settings.rasUseRas);
    EXPECT_TRUE(settings.mainFormHideInfo && settings.mainFormCloseQuestion);
    EXPECT_TRUE(settings.bookingHintItems.items().empty());
    // Loading must not create the file.
    EXPECT_FALSE(QFile::exists(configIniPath()));
}

TEST_F(WorkstationSettingsFile, UnreadableValuesGiveTheirDefaultsAndAnyOtherNumberIsTrue)
{
    // The section is written in small letters and is still found: EXACTSEARCH=0 turns off a
    // setting that is on by default. SHOWHOLIDAYS=2 counts as true, while "ja" is no number and
    // leaves ASKBEFORE at its default.
    folder.writeFile("data/config.ini", "[settings]\nformstyle=zwei\nSHOWHOLIDAYS=2\nASKBEFORE=ja\n"
                                        "EXACTSEARCH=0\nBPLANHEIGHT=\n[MAINFORM]\nWIDTH=x\nHEIGHT=$20\n");
    const WorkstationSettings settings = loaded();
    EXPECT_EQ(settings.formStyle, 0);
    EXPECT_TRUE(settings.showHolidays);
    EXPECT_FALSE(settings.askBefore);
    EXPECT_FALSE(settings.exactSearch);
    EXPECT_EQ(settings.bplanHeight, 1);
    EXPECT_EQ(settings.mainForm.width, DesignedWindow.width);
    // A leading dollar sign marks a hexadecimal number: $20 is 2 × 16 = 32.
    EXPECT_EQ(settings.mainForm.height, 32);
}

TEST_F(WorkstationSettingsFile, ThePasswordsAreStoredEncipheredEachUnderItsOwnKey)
{
    WorkstationSettings settings;
    // The same text in both fields, so that different stored values can only come from different
    // keys.
    settings.orvantaUserPass = "same";
    settings.rasUserPass = "same";
    TAppGlobals().saveConfig(*openConfigIni(), settings, nullptr);
    const IniFile file(configIniPath());
    const QString orvantaHex = file.readString("ORVANTA", "USERPASS", {});
    const QString rasHex = file.readString("RAS", "USERPASS", {});
    // Two hex digits stand for one byte, so the four characters are stored as eight bytes.
    EXPECT_EQ(orvantaHex.size(), 16);
    EXPECT_NE(orvantaHex, rasHex);
    QFile raw(configIniPath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The hex text cannot contain this word by chance, as "s" and "m" are not hex digits.
    EXPECT_FALSE(raw.readAll().contains("same"));

    // Changing the dial-up password leaves the online-service password as it was, and back.
    settings = loaded();
    // Everything else in these settings was just read back, so the next save enciphers the
    // deciphered online-service password again.
    settings.rasUserPass = "neu";
    TAppGlobals().saveConfig(*openConfigIni(), settings, nullptr);
    EXPECT_EQ(loaded().orvantaUserPass, "same");
    EXPECT_EQ(loaded().rasUserPass, "neu");
    // The same text under the same key gives the same hex digits, so an unchanged password leaves
    // its line in the file unchanged.
    EXPECT_EQ(IniFile(configIniPath()).readString("ORVANTA", "USERPASS", {}), orvantaHex);

    settings.orvantaUserPass.clear();
    TAppGlobals().saveConfig(*openConfigIni(), settings, nullptr);
    // The fallback "missing" would come back if the key were gone, so a cleared password keeps its
    // key with nothing behind it.
    EXPECT_EQ(IniFile(configIniPath()).readString("ORVANTA", "USERPASS", "missing"), QString());
    EXPECT_EQ(loaded().orvantaUserPass, QString());
    EXPECT_EQ(loaded().rasUserPass, "neu");
}

TEST_F(WorkstationSettingsFile, HintLinesOfTheFileAreKeptAndAskedForCaptionsAddedSwitchedOff)
{
    folder.writeFile("data/config.ini", "[INFO]\nGast=0\nMeine Zeile=1\nVermietobjekt=\n");
    // Not const, because asking for a caption below adds it to the settings.
    WorkstationSettings settings = loaded();
    EXPECT_FALSE(settings.bookingHintItems.shown("Gast"));
    EXPECT_TRUE(settings.bookingHintItems.shown("Meine Zeile"));
    EXPECT_TRUE(settings.bookingHintItems.shown("Vermietobjekt")); // no number: the default
    EXPECT_FALSE(settings.bookingHintItems.shown("Zahlung"));      // asked for, so now known

    TAppGlobals().saveConfig(*openConfigIni(), settings, nullptr);
    const IniFile file(configIniPath());
    // The lines keep the order of the file, and the caption that was only asked for is added at
    // the end, with 0.
    EXPECT_EQ(file.readSection("INFO"), QStringList({"Gast", "Meine Zeile", "Vermietobjekt", "Zahlung"}));
    EXPECT_EQ(file.readString("INFO", "Zahlung", {}), "0");
    EXPECT_EQ(file.readString("INFO", "Meine Zeile", {}), "1");
}

TEST_F(WorkstationSettingsFile, TheBookingModeComesFromTheChartAndKeysOwnedElsewhereStay)
{
    folder.writeFile("data/config.ini", "[DATABASE]\nDatabaseConnection=Büro\n[SETTINGS]\nOWPRINTSORTIDX=3\n");
    WorkstationSettings settings;
    settings.bookingType = 2;
    // Differs from the 2 in the settings, so the stored 4 shows that the chart decides.
    const FakeChart chart(4);
    TAppGlobals().saveConfig(*openConfigIni(), settings, &chart);
    const IniFile file(configIniPath());
    EXPECT_EQ(file.readString("SETTINGS", "BOOKINGTYPE", {}), "4");
    // Saving does not write this key itself and must leave it standing, like the database entry
    // checked next.
    EXPECT_EQ(file.readString("SETTINGS", "OWPRINTSORTIDX", {}), "3");
    EXPECT_EQ(TAppGlobals().getDatabaseName(), "Büro");

    TAppGlobals().saveConfig(*openConfigIni(), settings, nullptr);
    // Without a chart -1 is stored, not the 2 that the settings hold.
    EXPECT_EQ(IniFile(configIniPath()).readString("SETTINGS", "BOOKINGTYPE", {}), "-1");
}

TEST_F(WorkstationSettingsFile, WithoutAConnectionEntryTheDatabaseNameIsEmpty)
{
    EXPECT_EQ(TAppGlobals().getDatabaseName(), QString());
}

TEST_F(WorkstationSettingsFile, AWriteTheFileRefusesReachesTheCaller)
{
    WorkstationSettings settings;
    // A value takes one line in the file, so this text cannot be stored. Saving has to let the
    // error through instead of dropping the setting silently.
    settings.orvantaHost = "zwei\nZeilen";
    EXPECT_THROW(TAppGlobals().saveConfig(*openConfigIni(), settings, nullptr), FileError);
}

} // namespace

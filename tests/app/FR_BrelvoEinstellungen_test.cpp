/*
 * Drives the settings frame through its widgets, looked up by object name, and checks what it
 * shows after loading config.ini and what it writes back. The usual order is writeConfig, open,
 * then clicks or edits, then saveSettings, after which the file is read again; a config written
 * after open would come too late for the loaded values. One parameterised suite changes a single
 * setting and compares the whole file, so a key altered by mistake fails the case as well. A
 * second suite clicks a box and checks which other controls become enabled or disabled. The
 * remaining tests cover defaults, odd stored values, refused writes and the dial-up entries.
 */
#include "SettingsFrameFixture.h"

#include "../widgets/WidgetPictures.h"
#include "app/FileError.h"
#include "app/PasswordCipher.h"
#include "widgets/UpDown.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <functional>
#include <optional>

namespace {

// Serves both as the expected row order of CheckListBox1 and as the keys of the INFO section, so
// reordering it breaks the test of the defaults. The umlaut in "Eigentümer" is why the entries are
// read with fromUtf8 and not fromLatin1.
const char *const BookingHintCaptions[] = {"Gast",        "Sperrgrund",    "vom / bis",  "Vermietobjekt",
                                           "Preis",       "Zahlung",       "Restbetrag", "Eigentümer",
                                           "Information", "Freigabedatum", "Firmen-ID",  "gef. Anzahlung"};

// Object names, which have to match the form letter for letter because the lookup is by string. A
// box missing from this list is not checked against its default.
const char *const CheckBoxes[] = {"cbFragnach",
                                  "cbKundeFrage",
                                  "cbVermietobjektFrage",
                                  "cbEigentuemerFrage",
                                  "cbPreisklasseFrage",
                                  "cbLeistungFrage",
                                  "cbAusstattungFrage",
                                  "cbMainFormClose",
                                  "cbBewegungFrage",
                                  "cbVeraendernFrage",
                                  "cbResevierauto",
                                  "cbshowResevations",
                                  "cbMainFormHideInfo",
                                  "cbAskBackup",
                                  "cbExactSearch",
                                  "cbUseExtendetArriveSearch",
                                  "cbOpenDirect",
                                  "cbBplanSpeed",
                                  "cbFeiertage",
                                  "OOOSettings",
                                  "cbProxy",
                                  "cbAnonym",
                                  "cbNoEnquiries",
                                  "cbAnfragen",
                                  "cbEnquiries",
                                  "cbCloseStatusWindow"};

// The boxes of CheckBoxes that are ticked when nothing is stored; the others are expected to be
// clear. everyKeyConfig sets the settings behind these four to false for the same reason, to
// differ from the default.
const char *const CheckedOnEmptyConfig[] = {"cbMainFormClose", "cbMainFormHideInfo", "cbExactSearch",
                                            "cbUseExtendetArriveSearch"};

// Every key of config.ini at a valid value that is neither its default nor another key's.
QByteArray everyKeyConfig()
{
    // Swapped or dropped keys show up in a comparison only if the values differ, so a new setting
    // needs a value of its own here too.
    WorkstationSettings s;
    s.formStyle = 2;
    s.appGroup = 4;
    s.scrollSpeed = 150;
    s.bplanHeight = 2;
    s.bplanTheme = 1;
    s.reservationAutomatic = true;
    s.showReservations = true;
    s.daysToHold = 17;
    s.askBefore = s.askCustomer = s.askRentObject = s.askOwner = s.askPriceClass = true;
    s.askService = s.askEnvironment = s.askMoveBooking = s.askResizeBooking = true;
    s.showInformation = s.showHolidays = s.bplanSpeedUp = s.openBookingDirect = true;
    s.picturePath = QStringLiteral("/srv/bilder/");
    // These two default to on, so their non-default value is off, unlike the flags around them.
    s.exactSearch = s.useExtendetArriveSearch = false;
    s.askBackup = true;
    s.orvantaUseProxy = s.orvantaUseAnonym = s.orvantaHideVakanzenWindow = true;
    s.orvantaHideEnquiriesWindow = s.orvantaUseAnfragen = s.orvantaCloseRequestWindow = true;
    s.orvantaDaysToSync = 365;
    s.orvantaHost = QStringLiteral("ftp.orvanta.test");
    s.orvantaPort = QStringLiteral("2121");
    s.orvantaProxy = QStringLiteral("proxy.local");
    s.orvantaProxyPort = QStringLiteral("3128");
    s.orvantaUserId = QStringLiteral("agentur");
    s.orvantaUserPass = QStringLiteral("geheim");
    s.orvantaVakanzenPath = QStringLiteral("/incoming");
    s.orvantaVakanzenName = QStringLiteral("Vakanzen.");
    s.orvantaAnfragenPath = QStringLiteral("/outgoing");
    s.orvantaAnfragenName = QStringLiteral("anfragen.");
    s.orvantaVakanzenPathLocal = QStringLiteral("/var/vakanzen");
    // Dial-up is the default, as rbUseRAS is checked on an empty config, so the other choice is
    // stored here. The case DialUp depends on it: clicking rbUseRAS must change USERAS to 1.
    s.rasUseRas = false;
    s.rasConnection = QStringLiteral("Mobil");
    s.rasUserId = QStringLiteral("wahl");
    s.rasUserPass = QStringLiteral("modem");
    s.rasDomain = QStringLiteral("HAUS");
    s.printOooOverwrite = true;
    s.printOooHost = QStringLiteral("office.local");
    s.printOooPort = QStringLiteral("8100");
    s.mainForm = {11, 22, 800, 600, 2};
    s.mainFormHideInfo = s.mainFormCloseQuestion = false;
    // Alternating the marks makes neighbours differ, so a shift by one row is noticed. Gast (index
    // 0) is on, Sperrgrund (1) off, and Eigentümer (7) and gef. Anzahlung (11) are off. The
    // toggling cases rely on this: HintGuest expects 0, HintOwner and HintDownPayment expect 1.
    bool shown = true;
    for (const char *caption : BookingHintCaptions) {
        s.bookingHintItems.set(QString::fromUtf8(caption), shown);
        shown = !shown;
    }
    s.bookingHintItems.set(QStringLiteral("Zusatz"), true); // a line the frame does not list

    ScopedProgramFolder scratch;
    IniFile file(scratch.filePath(QStringLiteral("config.ini")));
    // The 3 is the booking mode. Tests that compare the whole file open the frame with FakeChart
    // chart(3), so that saving writes the same number again.
    s.save(file, 3);
    // Read back as raw bytes, since writeConfig takes the text of a file. This needs save to have
    // reached the disk by the time it returns.
    QFile written(file.fileName());
    written.open(QIODevice::ReadOnly);
    return written.readAll();
}

QListWidgetItem *hintItem(QListWidget &list, const char *caption)
{
    // value(0) gives a null pointer when no row has this caption. The callers use the result at
    // once, so they must pass a caption that the list holds.
    return list.findItems(QString::fromUtf8(caption), Qt::MatchExactly).value(0);
}

} // namespace

TEST_F(SettingsFrameTest, AnEmptyConfigShowsTheDefaults)
{
    // No writeConfig comes before this, so every value seen below is a default.
    open();
    EXPECT_TRUE(checked("RB_FS_1"));
    EXPECT_FALSE(checked("RB_FS_2"));
    // The default speed belongs to none of the four buttons, so all of them stay clear.
    for (const char *speed : {"RB_SS_SLOW", "RB_SS_NORMAL", "RB_SS_FAST", "RB_SS_VERYFAST"})
        EXPECT_FALSE(checked(speed)) << speed;
    EXPECT_EQ(control<QComboBox>("cmbBPlanHeight")->currentText(), "Normal");
    EXPECT_EQ(control<QComboBox>("cmbBPlanTheme")->currentText(), "Standard");
    EXPECT_TRUE(checked("rbUseRAS"));
    EXPECT_FALSE(checked("rbDontUseRAS"));
    for (const char *box : CheckBoxes) {
        // Compared with qstrcmp because == on two const char pointers would compare addresses, not
        // names.
        const bool expected =
            std::find_if(std::begin(CheckedOnEmptyConfig), std::end(CheckedOnEmptyConfig),
                         [box](const char *name) { return qstrcmp(name, box) == 0; }) != std::end(CheckedOnEmptyConfig);
        EXPECT_EQ(checked(box), expected) << box;
    }
    EXPECT_EQ(text("edPicturePath"), "./Bilder/");
    // Typing cannot change the folder; the case PictureFolder goes through btnPath instead.
    EXPECT_TRUE(control<QLineEdit>("edPicturePath")->isReadOnly());
    EXPECT_EQ(text("edDaysHold"), "0");
    EXPECT_EQ(text("edAnzahlTage"), "0");
    auto *hints = control<QListWidget>("CheckListBox1");
    // An assertion that stops the test, because the loop below indexes BookingHintCaptions by row
    // and a longer list would run past its twelve entries.
    ASSERT_EQ(hints->count(), 12);
    for (int row = 0; row < hints->count(); ++row) {
        EXPECT_EQ(hints->item(row)->text(), QString::fromUtf8(BookingHintCaptions[row]));
        EXPECT_EQ(hints->item(row)->checkState(), Qt::Unchecked) << row;
    }
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 0);
    // Nothing is selected although the list has three types to offer; -1 is the index Qt gives for
    // no selection.
    EXPECT_EQ(control<QComboBox>("DatabaseType")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("Connection")->count(), 0);
}

TEST_F(SettingsFrameTest, TabsAndCaptionsAreAsDesigned)
{
    open();
    auto *pages = control<QTabWidget>("PageControl1");
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    // The order counts as much as the texts: PicturesOfEveryTab selects the pages by index.
    EXPECT_EQ(titles, QStringList({"Allgemein", "Belegungsplan", "Datenbanken Einstellungen", "Drucker", "Eigene Daten",
                                   "Orvanta"}));
    auto *online = control<QTabWidget>("PageControl2");
    EXPECT_EQ(online->tabText(0), "Netzwerkverbindung");
    EXPECT_EQ(online->tabText(1), "Hostverbindung");
    EXPECT_EQ(online->tabText(2), "Daten");
    // Captions are compared literally, down to the two blanks in this one, so a changed text in
    // the form needs the same change here.
    EXPECT_EQ(control<QAbstractButton>("OOOSettings")->text(), "OpenOffice Standardeinstellungen  überschreiben");
    EXPECT_EQ(control<QAbstractButton>("cbOpenDirect")->text(), "Bei \"Gehe zu ..\" Buchung sorfort öffen");
    EXPECT_TRUE(control<QLabel>("lblDaysHold")->text().startsWith("Resevierung nach "));
    EXPECT_EQ(control<QAbstractButton>("cbMainFormHideInfo")->text(), "Information bei \"Programm ins Tray\" anzeigen");
    EXPECT_EQ(control<QComboBox>("DatabaseType")->count(), 3);
    EXPECT_EQ(control<QLineEdit>("edUserPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>("RasUserPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>("Password")->echoMode(), QLineEdit::Password);
    // Plain boxes on the groups' edges: the groups themselves cannot be switched off.
    for (const char *group : {"gbSicherheitsabfrage", "gbReservierautomatik", "gbProxy", "gbAnonym", "gbAnfragen"})
        EXPECT_FALSE(control<QGroupBox>(group)->isCheckable()) << group;
    // An exact size, so a layout change that makes the frame one pixel wider or higher fails here.
    EXPECT_EQ(frame->size(), QSize(731, 401));
}

// The days box sits in the gap the label leaves between "Resevierung nach" and "Tagen", covering
// neither word, at the dialogs' font and at one a quarter larger.
TEST_F(SettingsFrameTest, TheDaysBoxLeavesBothWordsOfItsLabelVisible)
{
    open();
    auto *label = control<QLabel>("lblDaysHold");
    auto *box = control<QLineEdit>("edDaysHold");
    auto *arrows = control<UpDown>("UpDown1");
    const QFont designed = frame->font();
    QFont larger = designed;
    // pointSizeF returns -1 for a font set in pixels, so the frame's font has to be given in
    // points. A 8 point font becomes 10 points here.
    larger.setPointSizeF(designed.pointSizeF() * 1.25);
    // The positions are measured again after each setFont, so the frame has to move the box and
    // the arrows when its font changes, not only when it is built.
    for (const QFont &font : {designed, larger}) {
        frame->setFont(font);
        const QString text = label->text();
        const QFontMetrics metrics = label->fontMetrics();
        // Measures the text up to the end of "nach", with 4 for the length of that word. In
        // "Resevierung nach " the word starts at index 12, so the first 16 characters are
        // measured. This holds as long as the label draws its text from its left edge.
        const int nachEnds = label->x() + metrics.horizontalAdvance(text.left(text.indexOf("nach") + 4));
        const int tagenStarts = label->x() + metrics.horizontalAdvance(text.left(text.indexOf("Tagen")));
        EXPECT_LT(nachEnds, box->x()) << font.pointSizeF();
        // QRect::right() is x + width - 1, so the + 1 means the arrows touch the box without a
        // gap: a box at 100 with width 30 has its right at 129, and the arrows start at 130.
        EXPECT_EQ(arrows->x(), box->geometry().right() + 1) << font.pointSizeF();
        EXPECT_LT(arrows->geometry().right(), tagenStarts) << font.pointSizeF();
    }
}

TEST_F(SettingsFrameTest, PicturesOfEveryTab)
{
    // The full config fills the fields, so the pictures show text and marks instead of empty
    // controls. Nothing is compared in this test; it hands eight pictures to keepPicture, five of
    // outer pages and three of Orvanta's inner ones.
    writeConfig(everyKeyConfig());
    open();
    frame->show();
    auto *pages = control<QTabWidget>("PageControl1");
    auto *online = control<QTabWidget>("PageControl2");
    // Names for the pictures, not the tab titles. Their order must follow the pages, because the
    // loop uses the position as the page index.
    const QStringList names{"Allgemein", "Belegungsplan", "Datenbanken", "Drucker", "EigeneDaten"};
    for (int i = 0; i < names.size(); ++i) {
        pages->setCurrentIndex(i);
        keepPicture(pictureOf(*frame), QStringLiteral("Einstellungen_") + names[i]);
    }
    // The Orvanta page holds tabs of its own, so it is selected once and the inner pages are then
    // stepped through.
    pages->setCurrentIndex(5);
    const QStringList onlineNames{"Netzwerkverbindung", "Hostverbindung", "Daten"};
    for (int i = 0; i < onlineNames.size(); ++i) {
        online->setCurrentIndex(i);
        keepPicture(pictureOf(*frame), QStringLiteral("Einstellungen_Orvanta_") + onlineNames[i]);
    }
}

TEST_F(SettingsFrameTest, OpeningAndSavingKeepsEveryValue)
{
    writeConfig(everyKeyConfig());
    // Taken before the frame exists, so that a change made while opening would be seen as well as
    // one made while saving.
    const IniContents before = contentsOf(*config);
    FakeChart chart(3);
    open(&chart).saveSettings();
    EXPECT_EQ(contentsOf(*config), before);
    // One save asks the chart for exactly one full redraw, with true as its argument; a second
    // call would make the list longer and fail.
    EXPECT_EQ(chart.redrawFullCalls, QList<bool>{true});
}

TEST_F(SettingsFrameTest, WithoutAChartTheBookingModeIsStoredAsMinusOne)
{
    // The mode written on saving belongs to the chart, so a frame opened without one has no mode
    // to store and writes -1.
    open().saveSettings();
    EXPECT_EQ(config->readString("SETTINGS", "BOOKINGTYPE", {}), "-1");
}

// One row of the table below: a single change by the user and its whole effect on the file.
struct SingleChange {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only, as GoogleTest demands.
    const char *what;
    // Runs after the frame is open and before it is saved.
    std::function<void(SettingsFrameTest &)> change;
    // Empty where the file must stay as it was, as for PictureFolderCancelled. UserId and UserPass
    // list two keys, because they first untick cbAnonym to enable the field, which also sets
    // USEANONYM to 0.
    IniContents expected; // the keys that change, with their new values
};

// WithParamInterface adds the parameter only. TestWithParam would bring in a second
// ::testing::Test base beside that of the fixture.
class SettingsFrameChanges : public SettingsFrameTest, public ::testing::WithParamInterface<SingleChange> {};

TEST_P(SettingsFrameChanges, ChangesExactlyItsKey)
{
    writeConfig(everyKeyConfig());
    // Starts from the stored contents and then lays the expected keys over them, so the final
    // comparison covers the untouched keys too. For DaysToHoldStepped only DAYSTOHOLD differs, 18
    // instead of 17.
    IniContents expected = contentsOf(*config);
    FakeChart chart(3);
    open(&chart);
    GetParam().change(*this);
    frame->saveSettings();
    for (const auto &[key, value] : GetParam().expected)
        expected[key] = value;
    EXPECT_EQ(contentsOf(*config), expected);
}

// Covers check boxes, radio buttons and push buttons, which share QAbstractButton. A click on a
// disabled button has no effect in Qt, which the tray test uses. The name must exist in the frame,
// as findChild returns null otherwise and the result is used unchecked.
void click(SettingsFrameTest &test, const char *name)
{
    test.frame->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
}

// Returns a function instead of clicking, because the table is built before any test has a frame;
// the lookup has to wait until the test runs. Only the pointer to the name is captured, so it must
// point to a string that lives on, such as a literal. The helpers below follow the same pattern.
std::function<void(SettingsFrameTest &)> clicking(const char *name)
{
    return [name](SettingsFrameTest &test) { click(test, name); };
}

// setText replaces the whole text and emits textChanged but not textEdited, so a reaction tied to
// textEdited would not be seen by these cases. It also works on a disabled field.
std::function<void(SettingsFrameTest &)> typing(const char *name, const char *value)
{
    return [name, value](SettingsFrameTest &test) {
        test.frame->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(QString::fromUtf8(value));
    };
}

// The index has to fit the order of the list: 0 in RasConnections is "Büro", and 0 in
// cmbBPlanHeight is stored as 0.
std::function<void(SettingsFrameTest &)> choosing(const char *list, int index)
{
    return [list, index](SettingsFrameTest &test) {
        test.frame->findChild<QComboBox *>(QString::fromLatin1(list))->setCurrentIndex(index);
    };
}

// setEditText has no effect on a combo box that is not editable, so both chart lists must stay
// editable. A typed text that matches an entry counts as that entry: "Normal" stores 1. One that
// matches none, such as "Riesig", leaves the stored 2 in place.
std::function<void(SettingsFrameTest &)> typingInList(const char *list, const char *value)
{
    return [list, value](SettingsFrameTest &test) {
        test.frame->findChild<QComboBox *>(QString::fromLatin1(list))->setEditText(QString::fromUtf8(value));
    };
}

// Flips the mark that was loaded, so the expected value in the table is the opposite of what
// everyKeyConfig stored for that caption.
std::function<void(SettingsFrameTest &)> toggling(const char *caption)
{
    return [caption](SettingsFrameTest &test) {
        QListWidgetItem *item = hintItem(*test.frame->findChild<QListWidget *>("CheckListBox1"), caption);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
}

// One step from the stored value, so UpDown1 takes the days from 17 to 18 and the new number has
// to reach the file as if it had been typed.
std::function<void(SettingsFrameTest &)> steppingUp(const char *upDown)
{
    return [upDown](SettingsFrameTest &test) {
        test.frame->findChild<UpDown *>(QString::fromLatin1(upDown))->step(UpDownButton::Next);
    };
}

// clang-format off
const SingleChange SingleChanges[] = {
    {"FullDesign", clicking("RB_FS_1"), {{"SETTINGS/FORMSTYLE", "1"}}},
    {"SlowScrolling", clicking("RB_SS_SLOW"), {{"SETTINGS/SCROLLSPEED", "200"}}},
    {"VeryFastScrolling", clicking("RB_SS_VERYFAST"), {{"SETTINGS/SCROLLSPEED", "50"}}},
    {"SmallChart", choosing("cmbBPlanHeight", 0), {{"SETTINGS/BPLANHEIGHT", "0"}}},
    {"StandardTheme", choosing("cmbBPlanTheme", 0), {{"SETTINGS/BPLANTHEME", "0"}}},
    {"TypedHeightOfAnEntry", typingInList("cmbBPlanHeight", "Normal"), {{"SETTINGS/BPLANHEIGHT", "1"}}},
    {"TypedHeightOfNoEntry", typingInList("cmbBPlanHeight", "Riesig"), {}},
    {"TypedThemeOfNoEntry", typingInList("cmbBPlanTheme", "Bunt"), {}},
    {"ReservationAutomatic", clicking("cbResevierauto"), {{"SETTINGS/RESERVATIONAUTOMATIC", "0"}}},
    {"ShowReservations", clicking("cbshowResevations"), {{"SETTINGS/SHOWRESERVATIONS", "0"}}},
    {"DaysToHoldTyped", typing("edDaysHold", "5"), {{"SETTINGS/DAYSTOHOLD", "5"}}},
    {"DaysToHoldStepped", steppingUp("UpDown1"), {{"SETTINGS/DAYSTOHOLD", "18"}}},
    {"AskBefore", clicking("cbFragnach"), {{"SETTINGS/ASKBEFORE", "0"}}},
    {"AskCustomer", clicking("cbKundeFrage"), {{"SETTINGS/ASKCUSTOMER", "0"}}},
    {"AskRentObject", clicking("cbVermietobjektFrage"), {{"SETTINGS/ASKRENTOBJECT", "0"}}},
    {"AskOwner", clicking("cbEigentuemerFrage"), {{"SETTINGS/ASKOWNER", "0"}}},
    {"AskPriceClass", clicking("cbPreisklasseFrage"), {{"SETTINGS/ASKPRICECLASS", "0"}}},
    {"AskService", clicking("cbLeistungFrage"), {{"SETTINGS/ASKSERVICE", "0"}}},
    {"AskEnvironment", clicking("cbAusstattungFrage"), {{"SETTINGS/ASKENVIRONMENT", "0"}}},
    {"AskMoveBooking", clicking("cbBewegungFrage"), {{"SETTINGS/ASKMOVEBOOKING", "0"}}},
    {"AskResizeBooking", clicking("cbVeraendernFrage"), {{"SETTINGS/ASKRESIZEBOOKING", "0"}}},
    {"CloseQuestion", clicking("cbMainFormClose"), {{"MAINFORM/CLOSEQUESTION", "1"}}},
    {"HideInfo", clicking("cbMainFormHideInfo"), {{"MAINFORM/HIDEINFO", "1"}}},
    {"ExactSearch", clicking("cbExactSearch"), {{"SETTINGS/EXACTSEARCH", "1"}}},
    {"ExtendedArriveSearch", clicking("cbUseExtendetArriveSearch"), {{"SETTINGS/USEEXTENDETARRIVESEARCH", "1"}}},
    {"OpenBookingDirect", clicking("cbOpenDirect"), {{"SETTINGS/OPENBOOKINGDIRECT", "0"}}},
    {"SpeedUp", clicking("cbBplanSpeed"), {{"SETTINGS/BPLANSPEEDUP", "0"}}},
    {"Holidays", clicking("cbFeiertage"), {{"SETTINGS/SHOWHOLIDAYS", "0"}}},
    {"PictureFolder", [](SettingsFrameTest &test) { test.chosenFolder = "/home/bilder/"; click(test, "btnPath"); },
     {{"SETTINGS/PICTUREPATH", "/home/bilder/"}}},
    {"PictureFolderCancelled", clicking("btnPath"), {}},
    {"OooOverwrite", clicking("OOOSettings"), {{"PRINT/OOOOVERWRITE", "0"}}},
    {"OooHost", typing("OOOHost", "druck.local"), {{"PRINT/OOOHOST", "druck.local"}}},
    {"OooPort", typing("OOOPort", "2002"), {{"PRINT/OOOPORT", "2002"}}},
    {"DialUp", clicking("rbUseRAS"), {{"RAS/USERAS", "1"}}},
    {"DialUpEntry", choosing("RasConnections", 0), {{"RAS/CONNECTION", "Büro"}}},
    {"Host", typing("edHost", "ftp2.test"), {{"ORVANTA/HOST", "ftp2.test"}}},
    {"Port", typing("edPort", "21"), {{"ORVANTA/PORT", "21"}}},
    {"Anonymous", clicking("cbAnonym"), {{"ORVANTA/USEANONYM", "0"}}},
    {"UserId", [](SettingsFrameTest &test) { click(test, "cbAnonym"); typing("edUserID", "neu")(test); },
     {{"ORVANTA/USEANONYM", "0"}, {"ORVANTA/USERID", "neu"}}},
    {"UserPass", [](SettingsFrameTest &test) { click(test, "cbAnonym"); typing("edUserPass", "x")(test); },
     {{"ORVANTA/USEANONYM", "0"}, {"ORVANTA/USERPASS", EncryptToHex("x", PasswordKeys().orvanta)}}},
    {"VacancyName", typing("edVakanzenName", "Frei."), {{"ORVANTA/VAKANZENNAME", "Frei."}}},
    {"VacancyPath", typing("edVakanzenPath", "/in"), {{"ORVANTA/VAKANZENPATH", "/in"}}},
    {"VacancyLocalPath", typing("edVakanzenLocalPath", "/lokal"), {{"ORVANTA/VAKANZENPATH_LOCAL", "/lokal"}}},
    {"DaysToSync", typing("edAnzahlTage", "30"), {{"ORVANTA/DAYSTOSYNC", "30"}}},
    {"HideVacancyWindow", clicking("cbNoEnquiries"), {{"ORVANTA/HIDEVAKANZENWINDOW", "0"}}},
    {"UseRequests", clicking("cbAnfragen"), {{"ORVANTA/USEANFRAGEN", "0"}}},
    {"RequestPath", typing("edAnfragenPath", "/out"), {{"ORVANTA/ANFRAGENPATH", "/out"}}},
    {"RequestName", typing("edAnfragenName", "req."), {{"ORVANTA/ANFRAGENNAME", "req."}}},
    {"HideRequestWindow", clicking("cbEnquiries"), {{"ORVANTA/HIDEENQUIRIESWINDOW", "0"}}},
    {"CloseStatusWindow", clicking("cbCloseStatusWindow"), {{"ORVANTA/CLOSEREQUESTWINDOW", "0"}}},
    {"HintGuest", toggling("Gast"), {{"INFO/GAST", "0"}}},
    {"HintOwner", toggling("Eigentümer"), {{"INFO/EIGENTÜMER", "1"}}},
    {"HintDownPayment", toggling("gef. Anzahlung"), {{"INFO/GEF. ANZAHLUNG", "1"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EachControl, SettingsFrameChanges, ::testing::ValuesIn(SingleChanges),
                         [](const auto &info) { return std::string(info.param.what); });

TEST_F(SettingsFrameTest, AnAutomaticFormStyleIsSavedAsTheFullDesign)
{
    // The value 0 has no button of its own. Unlike an unknown scroll speed it is not kept: the
    // save writes 1, the number of RB_FS_1.
    writeConfig("[SETTINGS]\nFORMSTYLE=0\n");
    open().saveSettings();
    EXPECT_EQ(config->readString("SETTINGS", "FORMSTYLE", {}), "1");
}

TEST_F(SettingsFrameTest, AnUnknownScrollSpeedChecksNoButtonAndIsKept)
{
    // With no button checked the save has no choice to read, so it must keep the loaded 75 rather
    // than write a default.
    writeConfig("[SETTINGS]\nSCROLLSPEED=75\n");
    open();
    for (const char *speed : {"RB_SS_SLOW", "RB_SS_NORMAL", "RB_SS_FAST", "RB_SS_VERYFAST"})
        EXPECT_FALSE(checked(speed)) << speed;
    frame->saveSettings();
    EXPECT_EQ(config->readString("SETTINGS", "SCROLLSPEED", {}), "75");
}

TEST_F(SettingsFrameTest, AStoredSizeOrThemeWithoutEntryShowsNormalAndStandard)
{
    // One value above the range of its list and one below it, so both ends of the range check are
    // covered. Only the display is checked here, not what a save would store.
    writeConfig("[SETTINGS]\nBPLANHEIGHT=7\nBPLANTHEME=-1\n");
    open();
    EXPECT_EQ(control<QComboBox>("cmbBPlanHeight")->currentText(), "Normal");
    EXPECT_EQ(control<QComboBox>("cmbBPlanTheme")->currentText(), "Standard");
}

TEST_F(SettingsFrameTest, AfterOneSaveInfoHoldsAllTwelveItems)
{
    // Starts with one listed item and one that the list does not know. The save has to write an
    // explicit 0 for the eleven other items and leave Zusatz alone.
    writeConfig("[INFO]\nPreis=1\nZusatz=1\n");
    open();
    EXPECT_EQ(hintItem(*control<QListWidget>("CheckListBox1"), "Preis")->checkState(), Qt::Checked);
    frame->saveSettings();
    const QStringList keys = config->readSection("INFO");
    for (const char *caption : BookingHintCaptions) {
        const QString key = QString::fromUtf8(caption);
        EXPECT_TRUE(keys.contains(key)) << caption;
        EXPECT_EQ(config->readString("INFO", key, {}), key == "Preis" ? "1" : "0") << caption;
    }
    EXPECT_EQ(config->readString("INFO", "Zusatz", {}), "1");
}

// On a desktop without a tray (the headless one of the tests) the notice before hiding in the tray
// is left out as the command itself is, its tool tip says why, and its stored value is kept.
TEST_F(SettingsFrameTest, TheTrayNoticeIsLeftOutWithoutATray)
{
    // Takes the answer of the real desktop and has to be set before open, since the frame decides
    // on the box when it is built.
    trayAvailable = desktopHasTray();
    ASSERT_FALSE(trayAvailable) << "the test's desktop has a tray";
    // 0 is not the default, as the box is ticked on an empty config. A save that fell back to the
    // default would therefore write 1 and fail below.
    writeConfig("[MAINFORM]\nHIDEINFO=0\n");
    open();
    EXPECT_FALSE(enabled("cbMainFormHideInfo"));
    EXPECT_EQ(control("cbMainFormHideInfo")->toolTip(), noTrayReason());
    EXPECT_TRUE(control("cbMainFormHideInfo")->toolTip().contains("Tray"));
    click(*this, "cbMainFormHideInfo");
    frame->saveSettings();
    EXPECT_EQ(config->readString("MAINFORM", "HIDEINFO", {}), "0");
}

TEST_F(SettingsFrameTest, ProxyAndDialUpFieldsCannotBeEditedAndKeepTheirValues)
{
    // The values are still loaded into the disabled fields, and the save must write them back
    // instead of blanking what the user cannot edit.
    writeConfig("[ORVANTA]\nUSEPROXY=1\nPROXY=proxy.local\nPROXYPORT=3128\n"
                "[RAS]\nUSERID=wahl\nDOMAIN=HAUS\n");
    open();
    for (const char *name :
         {"gbProxy", "cbProxy", "edProxyName", "edProxyPort", "RasUserID", "RasUserPass", "RasDomain", "cbAskBackup"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(text("edProxyName"), "proxy.local");
    frame->saveSettings();
    EXPECT_EQ(config->readString("ORVANTA", "PROXY", {}), "proxy.local");
    EXPECT_EQ(config->readString("ORVANTA", "PROXYPORT", {}), "3128");
    EXPECT_EQ(config->readString("ORVANTA", "USEPROXY", {}), "1");
    EXPECT_EQ(config->readString("RAS", "USERID", {}), "wahl");
    EXPECT_EQ(config->readString("RAS", "DOMAIN", {}), "HAUS");
}

// One click on a box that governs others, and the state those others must be in afterwards.
struct RuleCase {
    const char *box;
    // Also picks the starting config: true starts from an empty one, where the box is clear, and
    // false from everyKeyConfig, where it is ticked. A box that is ticked by default, such as
    // cbMainFormClose, does not fit this scheme.
    bool checkedAfterClick;
    std::vector<const char *> controls;
    // Kept apart from checkedAfterClick because cbAnonym works the other way round: ticking it
    // disables the user fields.
    bool controlsEnabled;
};

class SettingsFrameRules : public SettingsFrameTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SettingsFrameRules, AClickSwitchesItsControls)
{
    writeConfig(GetParam().checkedAfterClick ? "" : everyKeyConfig());
    open();
    click(*this, GetParam().box);
    // Stops here if the box did not start in the opposite state, as the checks below would then
    // judge the wrong direction.
    ASSERT_EQ(checked(GetParam().box), GetParam().checkedAfterClick);
    for (const char *name : GetParam().controls)
        EXPECT_EQ(enabled(name), GetParam().controlsEnabled) << name;
}

// The boxes that cbFragnach switches as a group. cbMainFormClose is one of them although its key
// is stored under MAINFORM and not SETTINGS.
const std::vector<const char *> Confirmations{"cbKundeFrage",       "cbVermietobjektFrage", "cbEigentuemerFrage",
                                              "cbPreisklasseFrage", "cbLeistungFrage",      "cbAusstattungFrage",
                                              "cbBewegungFrage",    "cbVeraendernFrage",    "cbMainFormClose"};
// Includes the two labels, so that they are greyed together with their fields.
const std::vector<const char *> RequestControls{"cbEnquiries", "edAnfragenPath", "edAnfragenName", "lblAnfragenPath",
                                                "lblAnfragenName"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Clicks, SettingsFrameRules, ::testing::Values(
    RuleCase{"cbFragnach", true, Confirmations, true},
    RuleCase{"cbFragnach", false, Confirmations, false},
    RuleCase{"cbResevierauto", true, {"edDaysHold", "cbshowResevations"}, true},
    RuleCase{"cbResevierauto", false, {"edDaysHold", "cbshowResevations"}, false},
    RuleCase{"cbAnonym", true, {"edUserID", "edUserPass"}, false},
    RuleCase{"cbAnonym", false, {"edUserID", "edUserPass"}, true},
    RuleCase{"cbAnfragen", true, RequestControls, true},
    RuleCase{"cbAnfragen", false, RequestControls, false}));
// clang-format on

TEST_F(SettingsFrameTest, RulesHoldForTheLoadedValues)
{
    // Nothing is clicked in this test, so the rules have to be applied after loading as well, not
    // only in answer to a click.
    writeConfig(everyKeyConfig());
    open();
    for (const char *name : Confirmations)
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_TRUE(enabled("edDaysHold"));
    EXPECT_FALSE(enabled("edUserID"));
    EXPECT_TRUE(enabled("edAnfragenPath"));
    EXPECT_FALSE(enabled("edProxyName")); // the proxy group stays disabled although USEPROXY is on
}

TEST_F(SettingsFrameTest, DisabledConfirmationsKeepAndSaveTheirMarks)
{
    // ASKBEFORE disables the single questions but must not clear them, so that ticking it again
    // brings back the earlier choice. ASKOWNER is absent and is written as 0.
    writeConfig("[SETTINGS]\nASKBEFORE=0\nASKCUSTOMER=1\nASKMOVEBOOKING=1\n");
    open();
    EXPECT_FALSE(enabled("cbKundeFrage"));
    EXPECT_TRUE(checked("cbKundeFrage"));
    frame->saveSettings();
    EXPECT_EQ(config->readString("SETTINGS", "ASKCUSTOMER", {}), "1");
    EXPECT_EQ(config->readString("SETTINGS", "ASKMOVEBOOKING", {}), "1");
    EXPECT_EQ(config->readString("SETTINGS", "ASKOWNER", {}), "0");
}

TEST_F(SettingsFrameTest, ARefusedWriteOfConfigIsReported)
{
    open();
    // The file has to go first, because mkpath cannot create a folder where a file of that name
    // exists. A folder in its place refuses the write even for a user whom file permissions would
    // not stop.
    QFile::remove(config->fileName());
    QDir().mkpath(config->fileName()); // a folder where the file should be
    EXPECT_THROW(frame->saveSettings(), FileError);
}

TEST_F(SettingsFrameTest, DialUpEntriesAreListedWithTheStoredOneSelected)
{
    writeConfig("[RAS]\nCONNECTION=Mobil\n");
    open();
    auto *entries = control<QComboBox>("RasConnections");
    ASSERT_EQ(entries->count(), 2);
    EXPECT_EQ(entries->itemText(0), "Büro");
    EXPECT_EQ(entries->currentText(), "Mobil");

    // Button2 edits the entry selected at that moment, here the stored one.
    click(*this, "Button2");
    EXPECT_EQ(phoneBook.editedEntries, QStringList{"Mobil"});

    // Creating an entry reads the list again: the new one appears at the end and the selection is
    // gone, so the next click on Button2 has nothing to edit.
    click(*this, "Button1");
    EXPECT_EQ(phoneBook.createCalls, 1);
    EXPECT_EQ(entries->count(), 3);
    EXPECT_EQ(entries->itemText(2), "Neu");
    EXPECT_EQ(entries->currentIndex(), -1);
    click(*this, "Button2"); // nothing chosen: no dialog
    EXPECT_EQ(phoneBook.editedEntries.size(), 1);

    frame->saveSettings();
    // The default "missing" tells a key stored with an empty value from one that is not there at
    // all. Saving without a selection must store it empty, replacing Mobil.
    EXPECT_EQ(config->readString("RAS", "CONNECTION", QStringLiteral("missing")), "");
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(SettingsFrameTest, AMissingDialogEntryPointShowsTheSystemsError)
{
    open();
    phoneBook.call = RasPhoneBook::DialogCall::EntryPointMissing;
    // An entry has to be chosen first, since Button2 opens no dialog without one and only one of
    // the two messages would appear.
    control<QComboBox>("RasConnections")->setCurrentIndex(0);
    click(*this, "Button2");
    click(*this, "Button1");
    ASSERT_EQ(dialogs.requests().size(), 2);
    for (const DialogRequest &request : dialogs.requests())
        EXPECT_TRUE(request.text.startsWith("Fehlernummer: ")) << request.text.toStdString();
    EXPECT_EQ(control<QComboBox>("RasConnections")->currentIndex(), -1); // the list was read again
}

TEST_F(SettingsFrameTest, WithoutAPhoneBookTheButtonsDoNothing)
{
    // Stores a connection that the list will not offer, so an entry added just because it is
    // stored would be noticed by the count.
    writeConfig("[RAS]\nCONNECTION=Büro\n");
    // This test does not call open, so the settings are reset and loaded from the config by hand
    // before the frame is built.
    settings = WorkstationSettings();
    globals.loadConfig(*config, settings, WindowGeometry{});
    // Built with the standard phone book in place of the fixture's own. It is expected to list no
    // entries here, and both buttons must then leave the list and the dialogs alone.
    TAEinstellungen standard(nullptr, {settings, *config, globals, nullptr, RasPhoneBook::standard(), {}, {}});
    auto *entries = standard.findChild<QComboBox *>("RasConnections");
    EXPECT_EQ(entries->count(), 0);
    standard.findChild<QAbstractButton *>("Button1")->click();
    standard.findChild<QAbstractButton *>("Button2")->click();
    EXPECT_EQ(entries->count(), 0);
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

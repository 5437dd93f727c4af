/*
 * Starts the program a first time on a fresh SQLite database, changes config.ini or the stored
 * values, starts it again and checks what the second start leaves behind. The shared fixture makes
 * the first start and empties the record of dialogs, so the tests see only the messages of their
 * own starts. Whatever a start is to find must be stored before restart() is called, answers to
 * its message boxes included. Results are read from the main window, the chart and the recorded
 * dialogs, which are compared as whole lists, so an extra message or a changed order fails too.
 */
#include "main/StartUpHarness.h"

#include "app/GlKeys.h"
#include "app/Globalvars.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/AppPaths.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "support/MiniTables.h"
#include "widgets/KxXPSpeedButton.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The texts are in the form shownDialogs() gives: the kind or caption, a colon, then the message.
// They are compared in full, so a changed wording in the program has to be changed here as well.
const QString VatNotice = QStringLiteral("SimpleDiag: Keine Mehrwertsteuer in der Datenbank hinterlegt");
const QString PersonTypeNotice = QStringLiteral("SimpleDiag: Keine Belegungstypen");
const QString DuplicateNames = QStringLiteral("ShowDiag: Doppelte App-Namen!");
const QString RecalculationQuestion = QStringLiteral(
    "Bestätigung: Die Buchungen müssen für die Version 1.0.9.0 angepasst werden. Soll die Berechnung gestartet "
    "werden?");
// The order matters: the button of mode n stands at index n - 1, so mode 3 belongs to
// BTN_CONTINGENT at index 2.
const char *const ModeButtons[] = {"BTN_BOOKING", "BTN_RESERVE", "BTN_CONTINGENT", "BTN_BLOCK", "BTN_SEARCH"};

// The chart's mode buttons that are framed, by name.
QStringList framedModeButtons(const TMainForm &mainForm)
{
    // The whole list is returned, not the first hit, so a test comparing it with one name also
    // proves that the other buttons have no frame.
    QStringList framed;
    for (const char *name : ModeButtons) {
        if (mainForm.findChild<TKxXPSpeedButton *>(name)->drawBorder())
            framed << name;
    }
    return framed;
}

// A database whose first start made its schema; each test stores what it needs and starts again.
class AfterStartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection must be chosen before the first start, which makes the schema the helpers
        // below write into.
        harness.chooseConnection("SQLite");
        ASSERT_EQ(harness.start().startUpOk(), 1);
        // Drops the messages of the first start, which had no basic data yet; otherwise they would
        // stand in front of those a test expects.
        harness.dialogs.clear();
    }

    IniFile config() const { return IniFile(harness.folder.filePath("data/config.ini")); }

    // One row with the date 0 is enough to count as today's rate: the cases that store 19 this way
    // expect no VAT notice, while a rate of 0 is reported like a missing one.
    void storeVat(const QString &rate)
    {
        harness.globals->setGlobalValue(GlKeys::GlobalTax, miniTable({"DATE", "VALUE"}, {{"0", rate}}));
    }
    void storePersonTypes()
    {
        harness.globals->setGlobalValue(
            GlKeys::TravelerGroup,
            miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}}));
    }
    // Two ids with the same name make a duplicate. A failed assertion here leaves only this
    // helper; the test itself goes on.
    void addRentObject(int id, const QString &name)
    {
        ASSERT_TRUE(harness.mainForm->SQL().Insert("ro", {"N:rentobject_id", "name"}, {QString::number(id), name}, ""));
    }

    // Expects rather than asserts success, because a fatal assertion can only stand in a function
    // returning void. The tests read the returned window only until their next restart.
    TMainForm &restart()
    {
        TMainForm &mainForm = harness.start();
        EXPECT_EQ(mainForm.startUpOk(), 1);
        return mainForm;
    }

    StartUpHarness harness;
};

// One start with its stored data and the outcome expected. A null string leaves the entry out
// altogether, which is a different case from "0". BOOKINGTYPE 3 starts in mode 3, while 0, 5, 7
// and a missing entry all fall back to mode 1. The reservation check needs both of its switches;
// either one alone leaves it off.
struct SetUpCase {
    const char *name;
    QString bookingType; // BOOKINGTYPE in config.ini; null for none
    QString vatRate;     // today's rate; null for no VAT history
    bool personTypes;
    bool duplicateNames;
    bool reservationAutomatic;
    bool showReservations;
    int mode; // the chart's mode after the start
    QStringList dialogs;
    bool checkReservations;
};

// clang-format off
const SetUpCase setUpCases[] = {
    {"BookingType0StartsBooking", "0", "19", true, false, false, false, 1, {}, false},
    {"BookingType3StartsAllotment", "3", "19", true, false, false, false, 3, {}, false},
    {"BookingType5StartsBooking", "5", "19", true, false, false, false, 1, {}, false},
    {"BookingType7StartsBooking", "7", "19", true, false, false, false, 1, {}, false},
    {"NoBookingTypeStartsBooking", {}, "19", true, false, false, false, 1, {}, false},
    {"NoVatRate", "1", {}, true, false, false, false, 1, {VatNotice}, false},
    {"VatRateZero", "1", "0", true, false, false, false, 1, {VatNotice}, false},
    {"NoPersonTypes", "1", "19", false, false, false, false, 1, {PersonTypeNotice}, false},
    {"NothingStored", "1", {}, false, false, false, false, 1, {VatNotice, PersonTypeNotice}, false},
    {"DuplicateNames", "1", "19", true, true, false, false, 1, {DuplicateNames}, false},
    {"ReservationsNeitherAutomaticNorShown", "1", "19", true, false, false, false, 1, {}, false},
    {"ReservationsShownOnly", "1", "19", true, false, false, true, 1, {}, false},
    {"ReservationsAutomaticOnly", "1", "19", true, false, true, false, 1, {}, false},
    {"ReservationsAutomaticAndShown", "1", "19", true, false, true, true, 1, {}, true},
};
// clang-format on

class AfterStartUpCases : public AfterStartUp, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(AfterStartUpCases, SettingsAndBasicDataDecideModeNoticesAndReservationCheck)
{
    const SetUpCase &setUp = GetParam();
    // Tests for null, not for empty, so that the case without a booking type really starts without
    // the entry.
    if (!setUp.bookingType.isNull())
        config().writeString("SETTINGS", "BOOKINGTYPE", setUp.bookingType);
    config().writeBool("SETTINGS", "RESERVATIONAUTOMATIC", setUp.reservationAutomatic);
    config().writeBool("SETTINGS", "SHOWRESERVATIONS", setUp.showReservations);
    if (!setUp.vatRate.isNull())
        storeVat(setUp.vatRate);
    if (setUp.personTypes)
        storePersonTypes();
    if (setUp.duplicateNames) {
        addRentObject(1, "Seeblick");
        addRentObject(2, "Seeblick");
    }

    const TMainForm &mainForm = restart();

    // A list of exactly one entry: the start gives the chart its mode once, without passing
    // through another one first.
    EXPECT_EQ(harness.chart->bookingTypes, QList<int>{setUp.mode});
    EXPECT_EQ(framedModeButtons(mainForm), QStringList{ModeButtons[setUp.mode - 1]});
    // The order counts as well: with nothing stored, the VAT notice comes before the one about the
    // person types.
    EXPECT_EQ(harness.shownDialogs(), setUp.dialogs);
    EXPECT_EQ(mainForm.checkReservations(), setUp.checkReservations);
}

// The case's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Starts, AfterStartUpCases, ::testing::ValuesIn(setUpCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AfterStartUp, TheDuplicateNamesAreListedInTheirDialog)
{
    addRentObject(1, "Seeblick");
    addRentObject(2, "Seeblick");
    restart();
    ASSERT_FALSE(harness.dialogs.requests().isEmpty());
    // No VAT rate and no person types are stored here, so their notices are shown too; taking the
    // first request also checks that the duplicate names come before them.
    const DialogRequest &shown = harness.dialogs.requests().first();
    EXPECT_EQ(shown.comment, "Es wurden doppelte Appartement-Namen gefunden!");
    // The name is listed once, though two objects bear it. Only the end of the text is compared,
    // so the words before the list may change.
    EXPECT_TRUE(shown.text.endsWith("Folgende Appartementnamen sind doppelt vergeben:\r\nSeeblick"));
    EXPECT_EQ(shown.icon, 0);
    EXPECT_EQ(shown.buttons, DiagButtons::Ok);
}

// The data checks ask first; the duplicate names follow them.
TEST_F(AfterStartUp, TheDataChecksComeBeforeTheDuplicateNames)
{
    // With the basic data stored, their notices stay away and the list below holds just the two
    // dialogs whose order is tested.
    storeVat("19");
    storePersonTypes();
    addRentObject(1, "Seeblick");
    addRentObject(2, "Seeblick");
    harness.globals->setGlobalValue(GlKeys::RecalculationFor1090Done, "");
    // The answer must be waiting before the start, which asks the question while it runs.
    harness.dialogs.scriptResult(MessageButton::No);
    restart();
    EXPECT_EQ(harness.shownDialogs(), QStringList({RecalculationQuestion, DuplicateNames}));
}

// The columns are added while the first window is open and looked up after the next start.
// DF_Notiz is registered as NOTIZ, without its prefix and in capitals.
TEST_F(AfterStartUp, TheAgencysOwnColumnsOfGuestsOwnersAndRentalObjectsAreRegistered)
{
    for (const char *table : {"cu", "ow", "ro"})
        ASSERT_TRUE(
            harness.mainForm->SQL().Execute(QStringLiteral("ALTER TABLE %1 ADD DF_Notiz VARCHAR(40)").arg(table)));
    restart();
    for (DBTable table : {DBTables::CU, DBTables::OW, DBTables::RO}) {
        const DynDBFieldMap &fields = harness.dictionary.getDynFields(table);
        ASSERT_EQ(fields.size(), 1u) << int(table);
        EXPECT_EQ(fields.begin()->first, "NOTIZ");
    }
}

// Only the place is replaced when it lies off the screens; the stored size is kept. Half of 700 by
// 500 is 350 by 250, so on a screen of 800 by 600 at 0,0, whose center() is 399,299, the window
// goes to 49,49.
TEST_F(AfterStartUp, AStoredPlaceOffTheScreensIsCentredAndOneOnAScreenIsKept)
{
    config().writeInteger("MAINFORM", "POSLEFT", 5000);
    config().writeInteger("MAINFORM", "POSTOP", -3000);
    config().writeInteger("MAINFORM", "WIDTH", 700);
    config().writeInteger("MAINFORM", "HEIGHT", 500);
    const TMainForm &centred = restart();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(centred.size(), QSize(700, 500));
    EXPECT_EQ(centred.pos(), screen.center() - QPoint(350, 250));

    // Width and height stay as stored above; only the place changes, so the second start differs
    // in nothing else.
    config().writeInteger("MAINFORM", "POSLEFT", 10);
    config().writeInteger("MAINFORM", "POSTOP", 20);
    EXPECT_EQ(restart().pos(), QPoint(10, 20));
}

TEST_F(AfterStartUp, TheYearTheHelpAndThePollAreSetUp)
{
    // The two clocks are set an hour apart, as in Berlin's winter time, so a poll time taken from
    // the civil clock would be 3600 seconds off and fail.
    harness.clock.setCivilSeconds(1742466600); // 20.03.2025 10:30
    harness.clock.setUtcSeconds(1742463000);
    const TMainForm &mainForm = restart();
    EXPECT_EQ(mainForm.findChild<TKxXPSpeedButton *>("BTN_YEAR")->caption(), "2025");
    EXPECT_EQ(mainForm.lastPoll(), 1742463000);
    EXPECT_EQ(mainForm.helpFile(), harness.folder.filePath("help/default.htm"));
    EXPECT_EQ(mainForm.helpLoaded(), 1);
    EXPECT_EQ(mainForm.bPlan(), static_cast<IChartView *>(harness.chart));
}

// A help folder that cannot be made (a file of that name lies there) leaves the program without
// its help: the start says nothing, the help command names the missing file.
TEST_F(AfterStartUp, AMissingHelpFileIsNamedWhenTheUserAsksForHelpNotAtTheStart)
{
    ASSERT_TRUE(QDir(harness.folder.filePath("help")).removeRecursively());
    harness.folder.writeFile("help", "keine Hilfe");
    const TMainForm &mainForm = restart();
    EXPECT_EQ(harness.shownDialogs(), StartUpHarness::basicDataNotices());
    // The same value as with a help file present, so it does not tell whether the file was found.
    EXPECT_EQ(mainForm.helpLoaded(), 1);

    // The basic data notices of the start are removed, so that the next list holds only what the
    // help command says.
    harness.dialogs.clear();
    mainForm.findChild<QAction *>("Inhalt1")->trigger();

    const QString missing = harness.folder.filePath("help/default.htm");
    EXPECT_EQ(harness.shownDialogs(), QStringList({"Fehler: Die Hilfedatei " + missing + " wurde nicht gefunden."}));
    EXPECT_EQ(mainForm.findChild<QTextBrowser *>("HelpViewer"), nullptr);
}

TEST_F(AfterStartUp, NewRowsDrawTheirIdsFromTheCoordination)
{
    const TMainForm &mainForm = restart();
    // Compares addresses: the window must work with the harness's own coordination object, not
    // with a second one counting for itself.
    EXPECT_EQ(harness.net.get(), &mainForm.net());
    // A counter's first id is 1, and the dictionary's next one comes from the same counter.
    EXPECT_EQ(harness.dictionary.getNextId("CU"), 1);
    EXPECT_EQ(mainForm.net().getNextId("CU"), 2);
}

TEST_F(AfterStartUp, TheRecalculationFor1090IsOfferedUntilDoneThenTheVatIsChecked)
{
    storeVat("19");
    storePersonTypes();
    harness.globals->setGlobalValue(GlKeys::RecalculationFor1090Done, "");
    harness.globals->setGlobalValue(GlKeys::NoWrongNet19Check, ""); // the first start found nothing wrong
    harness.dialogs.scriptResult(MessageButton::No);
    restart();
    EXPECT_EQ(harness.shownDialogs(), QStringList{RecalculationQuestion});
    // An empty mark means the VAT check has not completed; declining the recalculation puts it off
    // to a later start.
    EXPECT_EQ(harness.globals->getGlobalValue(GlKeys::NoWrongNet19Check), "") << "the VAT check waits for it";

    // Sets the mark by hand instead of running the recalculation, so the second start goes
    // straight on to the VAT check.
    harness.globals->setGlobalValue(GlKeys::RecalculationFor1090Done, "1");
    harness.dialogs.clear();
    restart();
    EXPECT_TRUE(harness.shownDialogs().isEmpty());
    EXPECT_EQ(harness.globals->getGlobalValue(GlKeys::NoWrongNet19Check), "1") << "nothing wrong was found";
    // Completing the VAT check sets only its own mark; this one stays empty.
    EXPECT_EQ(harness.globals->getGlobalValue(GlKeys::NoInvoiceDupeCheck), "");
}

} // namespace

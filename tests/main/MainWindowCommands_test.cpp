#include "main/ReportMenuItems.h"
#include "main/StartUpHarness.h"

#include "app/FileError.h"
#include "app/GlKeys.h"
#include "app/Globalvars.h"
#include "app/OpenDialogs.h"
#include "app/PersonTypeDialog.h"
#include "db/Minidb.h"
#include "main/VacancyPeriod.h"
#include "platform/KeyState.h"
#include "widgets/KxXPSpeedButton.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// In the order of the chart's modes, which count from one: "BTN_BLOCK" at index 3 is mode 4.
const char *const ModeButtons[] = {"BTN_BOOKING", "BTN_RESERVE", "BTN_CONTINGENT", "BTN_BLOCK", "BTN_SEARCH"};

// 20.03.2025 10:30 on the wall clock; 00:00 of that day is 1742428800.
constexpr int64_t March20 = 1742466600;

// Each test gets its own harness, but AppSettings and ConfigIni are reached as globals and not
// through it.
class MainWindowCommands : public ::testing::Test {
protected:
    // Checks the start with EXPECT because ASSERT cannot be used in a function that returns a
    // value. The start's own notices are cleared, so that a test counts just the dialogs of its
    // command. A direct harness.start() leaves them in place.
    TMainForm &start()
    {
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start();
        EXPECT_EQ(mainForm.startUpOk(), 1);
        harness.dialogs.clear();
        return mainForm;
    }

    // Looks in the harness's present main window, so after a restart it finds the new window's
    // button.
    TKxXPSpeedButton *button(const char *name) const { return harness.mainForm->findChild<TKxXPSpeedButton *>(name); }

    // Lists the framed buttons in table order. Comparing the result with a single name therefore
    // also proves that the other four have no frame.
    QStringList framedModeButtons() const
    {
        QStringList framed;
        for (const char *name : ModeButtons) {
            if (button(name)->drawBorder())
                framed << name;
        }
        return framed;
    }

    StartUpHarness harness;
};

TEST_F(MainWindowCommands, AModeButtonFramesItselfAloneAndSetsTheChartsMode)
{
    start();
    for (int mode = 1; mode <= 5; ++mode) {
        QTest::mouseClick(button(ModeButtons[mode - 1]), Qt::LeftButton);
        EXPECT_EQ(framedModeButtons(), QStringList{ModeButtons[mode - 1]});
        EXPECT_EQ(harness.chart->GetBookingType(), mode);
    }
}

TEST_F(MainWindowCommands, TheSearchModeIsNotRestoredAfterARestart)
{
    TMainForm &mainForm = start();
    QTest::mouseClick(button("BTN_BLOCK"), Qt::LeftButton);
    // Writes the mode to the configuration, which the next start reads back.
    harness.globals->saveConfig(*ConfigIni, AppSettings, mainForm.bPlan());
    harness.start();
    // The chart was given exactly one mode during the restart, 4 for "BTN_BLOCK".
    EXPECT_EQ(harness.chart->bookingTypes, QList<int>{4});

    QTest::mouseClick(button("BTN_SEARCH"), Qt::LeftButton);
    // Goes through harness.mainForm, as the reference taken above belongs to the window before the
    // restart.
    harness.globals->saveConfig(*ConfigIni, AppSettings, harness.mainForm->bPlan());
    harness.start();
    // Mode 5, the search, was saved, yet the start falls back to mode 1 and frames its button.
    EXPECT_EQ(harness.chart->bookingTypes, QList<int>{1});
    EXPECT_EQ(framedModeButtons(), QStringList{"BTN_BOOKING"});
}

TEST_F(MainWindowCommands, TheInformationButtonTogglesTheSettingAndItsFrame)
{
    start();
    // The test works from whichever value it finds. The second click also puts the shared
    // AppSettings back as it was.
    const bool before = AppSettings.showInformation;
    QTest::mouseClick(button("BTN_INFO"), Qt::LeftButton);
    EXPECT_EQ(AppSettings.showInformation, !before);
    EXPECT_EQ(button("BTN_INFO")->drawBorder(), !before);
    QTest::mouseClick(button("BTN_INFO"), Qt::LeftButton);
    EXPECT_EQ(AppSettings.showInformation, before);
    EXPECT_EQ(button("BTN_INFO")->drawBorder(), before);
}

TEST_F(MainWindowCommands, TheWindowStopsAt600By400AndTheChartRebuildsOnResize)
{
    TMainForm &mainForm = start();
    mainForm.show();
    mainForm.resize(500, 300);
    // Lets the pending resize reach the window before size and redraws are checked: 500 by 300 is
    // raised to the minimum of 600 by 400.
    QApplication::processEvents();
    EXPECT_EQ(mainForm.size(), QSize(600, 400));
    EXPECT_TRUE(harness.chart->redrawFullCalls.contains(true));
    mainForm.hide();
}

TEST_F(MainWindowCommands, ThePrintPanelCoversTheChartExactlyWhileItPrints)
{
    TMainForm &mainForm = start();
    auto *panel = mainForm.findChild<QWidget *>("PrintPanel");
    // isHidden() tells the panel's own state. isVisible() would be false here in any case, because
    // the main window is not shown.
    EXPECT_TRUE(panel->isHidden());
    QTest::mouseClick(button("BTN_BPRINT"), Qt::LeftButton);
    // One entry for each print, telling whether the panel covered the chart at that moment; a
    // single true is one covered print.
    EXPECT_EQ(harness.chart->printsCovered, QList<bool>{true});
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(MainWindowCommands, PictureOfTheMainWindow)
{
    // Set ahead of start(), which brings up the window. The test expects nothing of the picture
    // itself, it only keeps it.
    harness.programChart = true;
    TMainForm &mainForm = start();
    mainForm.resize(922, 640);
    mainForm.show();
    QApplication::processEvents();
    keepPicture(pictureOf(mainForm), QStringLiteral("MainWindow"));
    mainForm.hide();
}

// The person-type editor as the command sees it: keeps what it was given and plays the user's
// part from a script.
class ScriptedPersonTypeDialog : public PersonTypeDialog {
public:
    // Lives outside the dialog, because the tests read it after the command has finished with the
    // dialog. A count of 0 in made proves that no dialog was created.
    struct Record {
        int made = 0;
        QList<QStringList> rowsShown;
        bool checkBoxes = false;
        QString defaultChosen;
    };

    // The record is held by reference and must outlive the dialog. The edit may be empty; the
    // result is what showModal() returns unless a save fails.
    ScriptedPersonTypeDialog(Record &record, int result, std::function<void(QList<QStringList> &)> edit)
        : m_record(record), m_result(result), m_edit(std::move(edit))
    {
        ++m_record.made;
    }

    // Both copies start equal, but the scripted edit changes only m_rows, so rowsShown keeps what
    // the command handed over.
    void setRows(const QList<QStringList> &rows) override { m_rows = m_record.rowsShown = rows; }
    void createCheckBoxes() override { m_record.checkBoxes = true; }
    void chooseDefault(const QString &name) override { m_default = m_record.defaultChosen = name; }
    void setSave(std::function<bool()> save) override { m_save = std::move(save); }
    // "Ok" runs the save; a save that failed keeps the dialog open, here closed by its close box.
    int showModal() override
    {
        // The edit comes before the save, so a save that asks for rows() gets the edited ones.
        // With result 1 the save runs, and a false from it turns the result into Cancel; with
        // result 2 it is not called.
        if (m_edit)
            m_edit(m_rows);
        if (m_result == ModalResult::Ok && m_save && !m_save())
            return ModalResult::Cancel;
        return m_result;
    }
    QList<QStringList> rows() const override { return m_rows; }
    // Fixed, and different from the "Erwachsener" that storeTypes() writes, so a test can tell
    // whether the default was stored.
    QString defaultType() const override { return QStringLiteral("Kind"); }

private:
    Record &m_record;
    int m_result;
    std::function<void(QList<QStringList> &)> m_edit;
    std::function<bool()> m_save;
    QList<QStringList> m_rows;
    QString m_default;
};

// The fixture for the person-type command, which depends on the keys held and on the editor
// registered.
class PersonTypes : public MainWindowCommands {
protected:
    void SetUp() override { KeyState::setInstance(&keys); }
    // Takes the pointer back before the keys member is destroyed with the fixture.
    void TearDown() override { KeyState::setInstance(nullptr); }

    // Each opening makes a new dialog, but they all write to the one record: made adds up, while
    // the other fields hold the latest opening. Without an edit the rows stay as they were given.
    void startWithDialog(int result, std::function<void(QList<QStringList> &)> edit = {})
    {
        harness.registry.registerPersonTypeDialog([this, result, edit](QWidget *) {
            return std::make_unique<ScriptedPersonTypeDialog>(record, result, edit);
        });
        start();
    }

    // Needs a program already started, for its globals. Stores the types as the raw text of a
    // small table with "Erwachsener" as default, then starts again and clears that start's
    // dialogs.
    void storeTypes(const QStringList &fields, const QList<QStringList> &rows)
    {
        TMiniDB table;
        table.CreateDBText(fields);
        for (const QStringList &row : rows)
            table.NewRecordText(row);
        harness.globals->setGlobalValue(GlKeys::TravelerGroup, table.RawText());
        harness.globals->setGlobalValue(GlKeys::DefaultTravelerType, "Erwachsener");
        harness.start();
        harness.dialogs.clear();
    }

    // Reads the stored text back through a fresh table. It returns the records alone, without the
    // field names.
    QList<QStringList> storedTypes() const
    {
        TMiniDB table;
        table.WriteRawText(harness.globals->getGlobalValue(GlKeys::TravelerGroup));
        QList<QStringList> rows;
        for (qsizetype record = 0; record < table.GetRecordCount(); ++record)
            rows << table.GetRecordText(record);
        return rows;
    }

    // Calls the slot by name, so the menu item's enabled state plays no part. A failed ASSERT
    // leaves only this helper; the test goes on.
    void runCommand() { ASSERT_TRUE(QMetaObject::invokeMethod(harness.mainForm.get(), "Belegung1Click")); }

    ManualKeyState keys;
    ScriptedPersonTypeDialog::Record record;
};

// The order of the values in each row: {"Kind", "1", "0"} sets IgnoreInCureCharge and leaves
// IgnoreInPriceClass at 0.
const QStringList AllFields = {"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"};

TEST_F(PersonTypes, WithoutShiftAndCtrlHeldOnlyTheNoticeIsShown)
{
    // Were the editor opened, this script would empty the table and confirm with Ok, which the
    // last expectation would show.
    startWithDialog(1, [](QList<QStringList> &rows) { rows.clear(); });
    storeTypes(AllFields, {{"Erwachsener", "0", "0"}});
    // The three combinations in which at least one key is missing. Clearing the dialogs in each
    // round keeps the expected count at 1.
    for (const auto &[shift, ctrl] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        harness.dialogs.clear();
        keys.hold(shift, ctrl);
        runCommand();
        ASSERT_EQ(harness.dialogs.requests().size(), 1);
        const DialogRequest &notice = harness.dialogs.requests()[0];
        EXPECT_EQ(notice.kind, MessageKind::Information);
        EXPECT_EQ(notice.text, "Die Bearbeitung der Personentypen ist nur in Rücksprache mit \n"
                               "der Firma Velmar-DATA GmbH erlaubt.");
        EXPECT_EQ(notice.buttons, buttonBit(MessageButton::Ok));
    }
    EXPECT_EQ(record.made, 0);
    EXPECT_EQ(storedTypes(), (QList<QStringList>{{"Erwachsener", "0", "0"}}));
}

TEST_F(PersonTypes, ATableWithOnlyTheDescriptionShowsBothFlagsAs0)
{
    startWithDialog(2);
    // The stored table has one column, so both flags in the rows shown must be filled in by the
    // command.
    storeTypes({"Description"}, {{"Erwachsener"}, {"Kind"}});
    keys.hold(true, true);
    runCommand();
    EXPECT_EQ(record.rowsShown, (QList<QStringList>{{"Erwachsener", "0", "0"}, {"Kind", "0", "0"}}));
    EXPECT_TRUE(record.checkBoxes);
    EXPECT_EQ(record.defaultChosen, "Erwachsener");
}

TEST_F(PersonTypes, OkDropsEmptiedRowsAndStoresTheDefaultWhileCancelStoresNothing)
{
    const QList<QStringList> types = {{"Erwachsener", "0", "0"}, {"Kind", "1", "0"}, {"Baby", "1", "1"}};
    // Clears only the description of "Kind"; the row itself and its flags stay for the command to
    // drop.
    const auto emptySecond = [](QList<QStringList> &rows) { rows[1][0].clear(); };

    // First pass with result 2, Cancel: the edit is made in the dialog, but nothing of it may
    // reach the stored types.
    startWithDialog(2, emptySecond);
    storeTypes(AllFields, types);
    keys.hold(true, true);
    runCommand();
    EXPECT_EQ(storedTypes(), types);
    EXPECT_EQ(harness.globals->getGlobalValue(GlKeys::DefaultTravelerType), "Erwachsener");

    // Second pass with result 1, Ok, on the same stored types. The keys are still held, since they
    // belong to the fixture and not to the program started again.
    harness.registry.registerPersonTypeDialog(
        [this, emptySecond](QWidget *) { return std::make_unique<ScriptedPersonTypeDialog>(record, 1, emptySecond); });
    harness.start();
    runCommand();
    EXPECT_EQ(storedTypes(), (QList<QStringList>{{"Erwachsener", "0", "0"}, {"Baby", "1", "1"}}));
    // The default comes from the dialog's defaultType(), regardless of the row dropped in the same
    // save.
    EXPECT_EQ(harness.globals->getGlobalValue(GlKeys::DefaultTravelerType), "Kind");
}

// Makes plain dialogs named after the dialog they stand for and keeps the options they got.
DialogFactory recordingDialog(const QString &name, QList<int> &options, QStringList *order = nullptr)
{
    // The name is copied, but options and order are the caller's own lists and must exist whenever
    // the factory runs. The option is noted on creation, before the dialog is shown.
    return [name, &options, order](QWidget *owner, int option) {
        options << option;
        if (order)
            *order << QStringLiteral("create");
        auto dialog = std::make_unique<ModalDialog>(owner);
        dialog->setObjectName(name);
        return dialog;
    };
}

TEST_F(MainWindowCommands, TheReportFormOpensOnThePageOfItsItemReachableWhileOpen)
{
    QList<int> pages;
    harness.registry.registerDialog(MenuRegistry::ReportForm, recordingDialog("TSucheNew", pages));
    TMainForm &mainForm = start();
    const QSize screen = mainForm.screen()->geometry().size();
    for (const char *item : ReportPageItems) {
        // Queued before the trigger, which returns only after the dialog has closed. The step runs
        // while it is open and sees SucheNew set; on a screen of 1920 by 1080 it expects 1770 by
        // 930. The 2 it returns ends the dialog.
        harness.runner.addStep([screen](QDialog &dialog) {
            EXPECT_EQ(SucheNew, &dialog);
            EXPECT_EQ(dialog.size(), QSize(screen.width() - 150, screen.height() - 150));
            return 2;
        });
        mainForm.findChild<QAction *>(item)->trigger();
        EXPECT_EQ(SucheNew, nullptr);
    }
    // Each item passes its own position in ReportPageItems as the page, from 0 to 10.
    EXPECT_EQ(pages, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(harness.runner.dialogsRun().size(), 11);
}

TEST_F(MainWindowCommands, GoToBookingAndReleasedReservationsAreReachableWhileOpen)
{
    QList<int> modes;
    QList<int> none;
    harness.registry.registerDialog(MenuRegistry::GoToBooking, recordingDialog("TGeheZuBuchungForm", modes));
    harness.registry.registerDialog(MenuRegistry::ReleasedReservations,
                                    recordingDialog("TReservationDeleteForm", none));
    TMainForm &mainForm = start();
    for (const char *item : {"GehezuBuchungber1", "GehezuBuchungber2", "GehezuBuchungber3", "GehezuBuchungberGast1"}) {
        harness.runner.addStep([](QDialog &dialog) {
            EXPECT_EQ(GeheZuBuchungForm, &dialog);
            return 2;
        });
        mainForm.findChild<QAction *>(item)->trigger();
        EXPECT_EQ(GeheZuBuchungForm, nullptr);
    }
    // The four items share one dialog and differ only in the option they pass.
    EXPECT_EQ(modes, QList<int>({0, 1, 2, 3}));

    harness.runner.addStep([](QDialog &dialog) {
        EXPECT_EQ(ReservationDeleteForm, &dialog);
        return 2;
    });
    mainForm.findChild<QAction *>("FreigegebeneResevierungen1")->trigger();
    EXPECT_EQ(ReservationDeleteForm, nullptr);
    EXPECT_EQ(harness.runner.dialogsRun(),
              QStringList({"TGeheZuBuchungForm", "TGeheZuBuchungForm", "TGeheZuBuchungForm", "TGeheZuBuchungForm",
                           "TReservationDeleteForm"}));
}

TEST_F(MainWindowCommands, TheDocumentBarReplacesTheMainWindowWhileItIsShown)
{
    QList<int> options;
    QStringList order;
    harness.registry.registerDialog(MenuRegistry::DocumentBar, recordingDialog("TDManagerTaskBar", options, &order));
    // Writes into the same list as the dialog factory, so the order shows that the release comes
    // before the bar is created.
    harness.registry.registerDocumentRelease([&order] { order << QStringLiteral("release"); });
    TMainForm &mainForm = start();
    mainForm.show();
    // Checked from inside the bar's modal run, the only time the flag is 1 and the main window
    // hidden. Both are back to normal once trigger() returns.
    harness.runner.addStep([&mainForm](QDialog &) {
        EXPECT_EQ(mainForm.documentBarOpen(), 1);
        EXPECT_TRUE(mainForm.isHidden());
        return 2;
    });
    mainForm.findChild<QAction *>("DokumentManagerTaskbar1")->trigger();
    EXPECT_EQ(order, QStringList({"release", "create"}));
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList{"TDManagerTaskBar"});
    EXPECT_EQ(mainForm.documentBarOpen(), 0);
    EXPECT_TRUE(mainForm.isVisible());
    mainForm.hide();
}

TEST(VacancyPeriod, CoversWholeCivilDaysAcrossTheChangeToSummerTime)
{
    // 10:30 is 37800 seconds into the day, and these are cut off. With 0 days, both ends are that
    // midnight.
    const VacancyPeriod sameDay = vacancyPeriod(March20, 0);
    EXPECT_EQ(sameDay.from, 1742428800);
    EXPECT_EQ(sameDay.to, 1742428800);
    // 14 days of 86400 seconds make 1209600, and 1742428800 plus that is 1743638400. The change to
    // summer time within the period must not shift the end by an hour.
    const VacancyPeriod twoWeeks = vacancyPeriod(March20, 14);
    EXPECT_EQ(twoWeeks.from, 1742428800);
    EXPECT_EQ(twoWeeks.to, 1743638400); // 03.04.2025 00:00
}

TEST_F(MainWindowCommands, TheVacancyUploadWritesThePeriodThenSends)
{
    QStringList calls;
    harness.registry.registerOrvanta(
        {[&calls](const QString &from, const QString &to) { calls << QStringLiteral("file %1 %2").arg(from, to); },
         [&calls] { calls << "send"; }, [&calls] { calls << "receive"; }});
    harness.clock.setCivilSeconds(March20);
    start();
    // Set after start(), so that nothing read during the start can replace it.
    AppSettings.orvantaDaysToSync = 14;
    QTest::mouseClick(button("BTN_ORV_SEND"), Qt::LeftButton);
    QTest::mouseClick(button("BTN_ORV_RECEIVE"), Qt::LeftButton);
    // One click on the send button gives the first two calls, the file before the sending. The
    // period is passed as seconds in text form.
    EXPECT_EQ(calls, QStringList({"file 1742428800 1743638400", "send", "receive"}));
}

TEST_F(MainWindowCommands, TheWaitWindowGoesWhenTheVacancyFileCannotBeWritten)
{
    QStringList calls;
    harness.registry.registerOrvanta({[](const QString &, const QString &) { throw FileError(QStringLiteral("voll")); },
                                      [&calls] { calls << "send"; }, [&calls] { calls << "receive"; }});
    TMainForm &mainForm = start();
    // Called directly and not by a click, because Qt does not support exceptions thrown through
    // its event handling. The error must reach the caller, and nothing may be sent.
    EXPECT_THROW(mainForm.Vakanzensenden1Click(), FileError);
    EXPECT_TRUE(calls.isEmpty());
    // Hidden windows are in this list too, so the wait window has to be destroyed and not merely
    // hidden.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("TTransferData"));
}

} // namespace

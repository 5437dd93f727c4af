/*
 * Starts the program on a harness, opens its settings through the menu action and checks what an
 * answer leaves in data/config.ini, in AppSettings and on the chart. A test queues a step with the
 * runner first and triggers the action afterwards. The step then works on the open host, and the
 * number it returns is the result the host is left with.
 */
#include "main/StartUpHarness.h"

#include "app/FR_BrelvoEinstellungen.h"
#include "app/Globalvars.h"
#include "dialogs/SystemMainForm.h"
#include "main/EditorFrames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The settings command of the running program, its frame answered by the script.
class SettingsCommand : public ::testing::Test {
protected:
    TMainForm &start()
    {
        registerEditorFrames(harness.registry);
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start();
        EXPECT_EQ(mainForm.startUpOk(), 1);
        // Drops the requests recorded during the start, so that a test counting them later sees
        // its own alone.
        harness.dialogs.clear();
        return mainForm;
    }

    // Opens the settings, switches the holidays on and leaves the host with the given result.
    void runSettings(TMainForm &mainForm, int result)
    {
        // The step is only queued here and runs once the trigger below opens the host, hence the
        // copy of result.
        harness.runner.addStep([this, result](QDialog &host) {
            auto *frame = host.findChild<TAEinstellungen *>();
            EXPECT_NE(frame, nullptr);
            if (frame) {
                shownConnection = frame->findChild<QComboBox *>("Connection")->currentText();
                frame->findChild<QCheckBox *>("cbFeiertage")->setChecked(true);
            }
            // The tests pass 1 where the settings are to be saved and 2 where they are not.
            return result;
        });
        mainForm.findChild<QAction *>("Einstellungen1")->trigger();
    }

    // Opens the file anew at each call, so it tells what was written, not what AppSettings holds
    // in memory.
    QString storedHolidays() const
    {
        return IniFile(harness.folder.filePath("data/config.ini")).readString("SETTINGS", "SHOWHOLIDAYS", {});
    }

    StartUpHarness harness;
    QString shownConnection;
};

} // namespace

TEST_F(SettingsCommand, OkSavesTheSettingsAndRedrawsTheChart)
{
    TMainForm &mainForm = start();
    ASSERT_TRUE(mainForm.findChild<QAction *>("Einstellungen1")->isEnabled());
    // Counted after the start, so that only the redraw OK adds is measured.
    const qsizetype redraws = harness.chart->redrawFullCalls.size();
    runSettings(mainForm, 1);
    EXPECT_EQ(shownConnection, "SQLite");
    EXPECT_EQ(storedHolidays(), "1");
    EXPECT_TRUE(AppSettings.showHolidays);
    ASSERT_EQ(harness.chart->redrawFullCalls.size(), redraws + 1);
    EXPECT_TRUE(harness.chart->redrawFullCalls.last());
}

TEST_F(SettingsCommand, CancelSavesNothing)
{
    TMainForm &mainForm = start();
    runSettings(mainForm, 2);
    EXPECT_NE(storedHolidays(), "1");
    EXPECT_FALSE(AppSettings.showHolidays);
}

// Ok with a number of days beyond its arrows refuses it under the field's label and keeps the
// settings open; nothing is saved.
TEST_F(SettingsCommand, OkRefusesDaysBeyondTheArrowsAndStaysOpen)
{
    TMainForm &mainForm = start();
    // With -1, a step that never ran is not mistaken for a refused OK.
    int resultAfterOk = -1;
    harness.runner.addStep([&resultAfterOk](QDialog &host) {
        host.findChild<QCheckBox *>("cbFeiertage")->setChecked(true);
        host.findChild<QLineEdit *>("edAnzahlTage")->setText("32001");
        static_cast<TSystemMainForm &>(host).Button1()->click();
        resultAfterOk = static_cast<ModalDialog &>(host).modalResult();
        // The refused OK left the host open, so the step itself ends it.
        return 2;
    });
    mainForm.findChild<QAction *>("Einstellungen1")->trigger();
    EXPECT_EQ(resultAfterOk, ModalResult::None);
    ASSERT_EQ(harness.dialogs.requests().size(), 1);
    EXPECT_EQ(harness.dialogs.requests().at(0).title, "Anzahl der Tage");
    EXPECT_EQ(harness.dialogs.requests().at(0).text, "'32001' ist zu groß");
    EXPECT_NE(storedHolidays(), "1");
}

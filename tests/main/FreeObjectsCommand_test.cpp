/*
 * Opens the free-object search in two ways and compares the period it shows. The menu item runs a
 * modal host, which a step queued beforehand inspects and answers. The chart's way builds the
 * frame directly inside a given widget, with the days passed in.
 */
#include "main/StartUpHarness.h"

#include "dialogs/SystemMainForm.h"
#include "app/Globalvars.h"
#include "db/DBAdapter.h"
#include "main/FreeObjectsCommand.h"
#include "main/MainChartDialogs.h"
#include "platform/CivilTime.h"
#include "requests/Fr_freieobjekte.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The free-object search of the running program, its host answered by the script.
class FreeObjectsCommand : public ::testing::Test {
protected:
    TMainForm &start()
    {
        // The frame is registered before the window starts, and the menu item is expected to be
        // enabled afterwards.
        registerFreeObjectsFrame(harness.registry);
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start();
        EXPECT_EQ(mainForm.startUpOk(), 1);
        return mainForm;
    }

    // Records the period the host's frame shows and closes the host.
    void expectHost()
    {
        harness.runner.addStep([this](QDialog &dialog) {
            auto &host = static_cast<TSystemMainForm &>(dialog);
            EXPECT_EQ(host.windowTitle(), "Freie Objekte");
            EXPECT_EQ(host.Button1()->text(), "Schließen");
            EXPECT_TRUE(host.Button2()->isHidden());
            auto *frame = host.findChild<TFreieObjekteFrame *>();
            EXPECT_TRUE(frame);
            // EXPECT_TRUE records a failure but goes on, so the pointer is tested again before
            // use.
            if (frame)
                shown = {frame->findChild<QDateEdit *>("Startdate")->date(),
                         frame->findChild<QDateEdit *>("Enddate")->date()};
            return 2;
        });
    }

    StartUpHarness harness;
    // Both dates are invalid until the host's step has run.
    std::pair<QDate, QDate> shown;
};

} // namespace

TEST_F(FreeObjectsCommand, TheMenuOpensTheFrameWithItsOwnWeekAndTheChartsSearchWithItsDays)
{
    TMainForm &mainForm = start();
    QAction *item = mainForm.findChild<QAction *>("FreieObjekte1");
    ASSERT_TRUE(item->isEnabled());

    expectHost();
    item->trigger();
    // Has to hold before the dates are compared: adding days to an invalid date gives an invalid
    // date again, so the check below would pass without any host.
    ASSERT_EQ(harness.runner.dialogsRun().size(), 1);
    // Six days on makes a week with both ends counted, for example the 10th to the 16th.
    EXPECT_EQ(shown.second, shown.first.addDays(6));

    // The chart's search hosts the frame with the marked days.
    MainChartDialogs chartDialogs(mainForm.SQL(), mainForm.globals(), DBAdapter::getInstance(), mainForm.net(),
                                  AppSettings);
    // As the frame's parent it also deletes the frame when it goes out of scope.
    QWidget host;
    // Both ends are passed as midnight, and the end date shown is the 11th itself, not the day
    // before.
    auto *frame = chartDialogs.createFreeObjectsFrame(&host, civilSecondsOf(QDate(2025, 3, 10), QTime(0, 0)),
                                                      civilSecondsOf(QDate(2025, 3, 11), QTime(0, 0)));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->parent(), &host);
    EXPECT_EQ(frame->findChild<QDateEdit *>("Startdate")->date(), QDate(2025, 3, 10));
    EXPECT_EQ(frame->findChild<QDateEdit *>("Enddate")->date(), QDate(2025, 3, 11));
}

#include "main/StartUpHarness.h"

#include "dialogs/SystemMainForm.h"
#include "main/FreeObjectsCommand.h"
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
            if (frame)
                shown = {frame->findChild<QDateEdit *>("Startdate")->date(),
                         frame->findChild<QDateEdit *>("Enddate")->date()};
            return 2;
        });
    }

    StartUpHarness harness;
    std::pair<QDate, QDate> shown;
};

} // namespace

TEST_F(FreeObjectsCommand, TheMenuOpensTheFrameWithItsOwnWeekAndTheChartWithItsPeriod)
{
    TMainForm &mainForm = start();
    QAction *item = mainForm.findChild<QAction *>("FreieObjekte1");
    ASSERT_TRUE(item->isEnabled());

    expectHost();
    item->trigger();
    ASSERT_EQ(harness.runner.dialogsRun().size(), 1);
    EXPECT_EQ(shown.second, shown.first.addDays(6));

    expectHost();
    openFreeObjectSearch(&mainForm, StayDays{QDate(2025, 3, 10), QDate(2025, 3, 11)});
    ASSERT_EQ(harness.runner.dialogsRun().size(), 2);
    EXPECT_EQ(shown, std::make_pair(QDate(2025, 3, 10), QDate(2025, 3, 11)));
}

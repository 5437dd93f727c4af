/*
 * Triggers the menu items that lead to the booking search and follows the dialogs they open. With
 * the program's chart in place an item opens the form on its own page, and the form's guest button
 * opens the guest picker on top of it. Without the chart nothing opens. The chart flag and the
 * registration are set before the window starts, and the steps are queued before an item is
 * triggered.
 */
#include "main/StartUpHarness.h"

#include "app/OpenDialogs.h"
#include "chart/GeheZuBuchungForm.h"
#include "main/GoToBookingCommand.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The order matters: an item's place in this list is the page index expected for it, so the guest
// item at index 3 belongs to page 3.
const char *const Items[] = {"GehezuBuchungber1", "GehezuBuchungber2", "GehezuBuchungber3", "GehezuBuchungberGast1"};

TEST(GoToBookingCommand, EachItemOpensTheDialogOnItsPageOverTheProgramsChart)
{
    StartUpHarness harness;
    harness.programChart = true;
    registerGoToBooking(harness.registry);
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    QList<int> pages;
    for (const char *item : Items) {
        harness.runner.addStep([&pages](QDialog &dialog) {
            auto *form = qobject_cast<TGeheZuBuchungForm *>(&dialog);
            // The global pointer names the form while it is open and is null again once the
            // command has returned.
            EXPECT_EQ(GeheZuBuchungForm, form);
            if (!form)
                return 2;
            form->show();
            pages << form->findChild<QTabWidget *>(QStringLiteral("SearchFor"))->currentIndex();
            // The form's own search mode has to agree with the visible tab.
            EXPECT_EQ(form->SearchMode, pages.last());
            // The step showed the form itself, so it also closes it.
            form->done(2);
            return 2;
        });
        QAction *action = mainForm.findChild<QAction *>(QLatin1String(item));
        ASSERT_TRUE(action && action->isEnabled()) << item;
        action->trigger();
        EXPECT_EQ(GeheZuBuchungForm, nullptr);
    }
    EXPECT_EQ(pages, QList<int>({0, 1, 2, 3}));
}

TEST(GoToBookingCommand, TheGuestButtonOpensTheProgramsGuestPicker)
{
    StartUpHarness harness;
    harness.programChart = true;
    registerGoToBooking(harness.registry);
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    harness.runner.addStep([](QDialog &dialog) {
        // The click opens the picker while this step is still running, so the picker takes the
        // next step in the queue.
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        return 2;
    });
    harness.runner.addStep([](QDialog &) { return 2; });
    mainForm.findChild<QAction *>(QStringLiteral("GehezuBuchungberGast1"))->trigger();
    // Listed in the order of opening, the outer form first.
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList({"TGeheZuBuchungForm", "TGastWaehlenForm"}));
}

TEST(GoToBookingCommand, WithoutTheProgramsChartNothingOpens)
{
    StartUpHarness harness;
    registerGoToBooking(harness.registry);
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    // programChart was left unset here, so the trigger must end without any dialog.
    mainForm.findChild<QAction *>(QStringLiteral("GehezuBuchungber1"))->trigger();
    EXPECT_TRUE(harness.runner.dialogsRun().isEmpty());
    EXPECT_EQ(GeheZuBuchungForm, nullptr);
}

} // namespace

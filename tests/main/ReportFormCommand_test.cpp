/*
 * Triggers each search item of the main window's menu in turn and notes the page on which the
 * report form opens. The form runs modally inside the trigger, so its step is queued beforehand.
 */
#include "main/ReportMenuItems.h"
#include "main/StartUpHarness.h"

#include "app/OpenDialogs.h"
#include "main/ReportFormCommand.h"
#include "reports/SucheNew.h"

#include <QAction>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

TEST(ReportFormCommand, EachSearchItemOpensTheReportFormOnItsPage)
{
    StartUpHarness harness;
    registerMainReportForm(harness.registry);
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    QList<int> pages;
    for (const char *item : ReportPageItems) {
        harness.runner.addStep([&pages](QDialog &dialog) {
            auto *form = qobject_cast<TSucheNew *>(&dialog);
            // The global pointer must name the form while it is open and be null again once the
            // trigger has returned.
            EXPECT_EQ(SucheNew, form);
            if (!form)
                return 2;
            form->show();
            pages << form->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex();
            EXPECT_EQ(form->pageIndex(), pages.last());
            form->done(2);
            return 2;
        });
        QAction *action = mainForm.findChild<QAction *>(QLatin1String(item));
        ASSERT_TRUE(action && action->isEnabled()) << item;
        action->trigger();
        EXPECT_EQ(SucheNew, nullptr);
    }
    // The items are listed in page order, so the eleven openings must give 0 to 10 without a gap.
    EXPECT_EQ(pages, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(QFile::exists(harness.folder.filePath(QStringLiteral("data/suche.ini"))));
}

} // namespace

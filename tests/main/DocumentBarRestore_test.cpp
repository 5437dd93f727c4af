#include "main/StartUpHarness.h"

#include "documents/DManagerTaskBar.h"
#include "documents/DocManager.h"
#include "documents/RecordingOffice.h"
#include "main/DocumentCommands.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program's document bar on an office that records, opened from its menu item in a shown
// main window.
class DocumentBarRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        DocManager::setOfficeMaker([this] { return office.link(); });
        registerDocumentCommands(harness.registry);
        harness.chooseConnection("SQLite");
        ASSERT_EQ(harness.start().startUpOk(), 1);
        mainForm().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainForm()));
    }

    void TearDown() override
    {
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
    }

    TMainForm &mainForm() { return *harness.mainForm; }

    // A double click on the tray icon, through the icon where the desktop has a tray.
    void doubleClickTray()
    {
        if (auto *tray = mainForm().findChild<QSystemTrayIcon *>(QStringLiteral("CoolTrayIcon1")))
            emit tray->activated(QSystemTrayIcon::DoubleClick);
        else
            mainForm().CoolTrayIcon1DblClick();
        QApplication::processEvents();
    }

    // The window manager brings the minimised window back.
    void restoreByWindowManager()
    {
        mainForm().showMinimized();
        QApplication::processEvents();
        mainForm().setWindowState(mainForm().windowState() & ~Qt::WindowMinimized);
        QApplication::processEvents();
    }

    // Opens the bar from its menu item and runs the check while it is open.
    void whileTheBarIsOpen(const std::function<void()> &check)
    {
        harness.runner.addStep([this, check](QDialog &dialog) {
            EXPECT_TRUE(qobject_cast<TDManagerTaskBar *>(&dialog));
            EXPECT_EQ(mainForm().documentBarOpen(), 1);
            EXPECT_TRUE(mainForm().isHidden());
            check();
            return 2;
        });
        mainForm().findChild<QAction *>(QStringLiteral("DokumentManagerTaskbar1"))->trigger();
        EXPECT_EQ(harness.runner.stepsLeft(), 0);
    }

    RecordingOffice office;
    StartUpHarness harness;
};

// While the bar stands in for the main window, neither the tray nor the window manager brings the
// window back beside it; once the bar is closed, the window is there again and restores as usual.
TEST_F(DocumentBarRestore, ARestoreWhileTheBarIsOpenKeepsTheMainWindowHidden)
{
    whileTheBarIsOpen([this] {
        for (int click = 1; click <= 4; ++click) {
            doubleClickTray();
            EXPECT_FALSE(mainForm().isVisible()) << "double click " << click;
        }
        restoreByWindowManager();
        EXPECT_FALSE(mainForm().isVisible());
    });
    EXPECT_EQ(mainForm().documentBarOpen(), 0);
    EXPECT_TRUE(mainForm().isVisible());

    restoreByWindowManager();
    EXPECT_TRUE(mainForm().isVisible());
    EXPECT_FALSE(mainForm().isMinimized());
    mainForm().ProgramminsTray1Click();
    EXPECT_TRUE(mainForm().hiddenInTray());
    doubleClickTray();
    EXPECT_TRUE(mainForm().isVisible());
    EXPECT_FALSE(mainForm().isMinimized());
}

} // namespace

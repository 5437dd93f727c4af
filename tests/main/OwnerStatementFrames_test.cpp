/*
 * Checks that the two owner-statement frames are registered and that the main window's commands
 * open them. Each command runs its host as a modal dialog, which a step queued beforehand answers
 * by looking into it and returning a result. As a step runs inside trigger(), the tests carry what
 * it saw out through captured variables and check them afterwards.
 */
#include "main/StartUpHarness.h"

#include "app/MenuRegistry.h"
#include "main/BookingToSettle.h"
#include "main/EditorFrames.h"
#include "main/OwnerStatementFrames.h"
#include "owners/FR_EgtAbrReset.h"
#include "owners/FR_Eigentuemerabrechnung.h"
#include "platform/CivilTime.h"
#include "widgets/DialogFont.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(OwnerStatementFrames, BothFramesAreRegisteredWithTheEditors)
{
    MenuRegistry registry;
    registerEditorFrames(registry);
    EXPECT_NE(registry.frame(8), nullptr);
    EXPECT_NE(registry.frame(9), nullptr);
}

// The main window's two owner-statement commands, their hosts answered by the script.
class OwnerStatementCommands : public ::testing::Test {
protected:
    TMainForm &start()
    {
        registerOwnerStatementFrames(harness.registry);
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start();
        EXPECT_EQ(mainForm.startUpOk(), 1);
        // Drops what the start itself may have told, so that a later check for no messages
        // concerns the command alone.
        harness.dialogs.clear();
        return mainForm;
    }

    StartUpHarness harness;
};

TEST_F(OwnerStatementCommands, CancellationOpensInItsHostWithTheFocusOnTheNumber)
{
    TMainForm &mainForm = start();
    QAction *command = mainForm.findChild<QAction *>("N17");
    ASSERT_TRUE(command->isEnabled());
    bool shown = false;
    harness.runner.addStep([&shown](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        auto *frame = host.findChild<TEgtAbrReset *>();
        EXPECT_NE(frame, nullptr);
        // The step has to return a result, so ASSERT cannot be used; this return keeps the lines
        // below from using a null frame.
        if (!frame)
            return 2;
        shown = true;
        host.setFont(dialogFont());
        host.show();
        // hasFocus is true only in the active window, so the host is activated and the pending
        // events are run before the focus is checked.
        QApplication::setActiveWindow(&host);
        QApplication::processEvents();
        EXPECT_EQ(host.windowTitle(), "Eigentümerabrechnung stornieren");
        EXPECT_TRUE(host.PanelLeft()->isHidden());
        EXPECT_EQ(host.Button1()->text(), "Schließen");
        EXPECT_TRUE(host.Button2()->isHidden());
        EXPECT_TRUE(frame->findChild<QLineEdit *>("eEgtAbrNr")->hasFocus());
        keepPicture(pictureOf(host), "EgtAbrResetInMainWindow");
        return 2;
    });
    command->trigger();
    // The checks in the step count for nothing if no host was opened, so the flag proves that it
    // ran.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(harness.dialogs.requests().isEmpty());
}

TEST_F(OwnerStatementCommands, SettlementOpensTheFrameWithItsPrint)
{
    TMainForm &mainForm = start();
    bool shown = false;
    harness.runner.addStep([&shown](QDialog &host) {
        auto *frame = host.findChild<TEigentuemerabrechnung *>();
        EXPECT_NE(frame, nullptr);
        shown = frame != nullptr;
        return 2;
    });
    mainForm.findChild<QAction *>("Abrechnung1")->trigger();
    EXPECT_TRUE(shown);
}

// "Bearbeiten" opens the booking found in the settlement in the edit-booking dialog, as the
// chart does.
TEST_F(OwnerStatementCommands, SettlementEditsTheFoundBooking)
{
    TMainForm &mainForm = start();
    KxSQL &sql = mainForm.SQL();
    const int64_t arrival = civilSecondsOf(civilDate(harness.clock.civilSeconds()));
    insertBookingToSettle(sql, arrival);
    // A fatal failure in the helper returns only from the helper, so the test has to stop by
    // itself.
    if (HasFatalFailure())
        return;
    QString opened;
    harness.runner.addStep([&opened, this](QDialog &host) {
        // The step for the inner dialog is queued while the host's own step is running, and before
        // the edit is started, since the dialog opens on top of the host and needs its answer
        // ready.
        harness.runner.addStep([&opened](QDialog &dialog) {
            // The dialog, once shown, shows the booking's invoice number.
            dialog.show();
            QApplication::processEvents();
            const auto *invoice = dialog.findChild<QLabel *>("LBL_INVOICENR");
            // The substitute text makes a wrong dialog show up as such in the failure, not as an
            // empty invoice number.
            opened = invoice ? invoice->text() : QStringLiteral("<no edit-booking dialog>");
            return 2;
        });
        editTheOneFoundBooking(host);
        return 2;
    });
    mainForm.findChild<QAction *>("Abrechnung1")->trigger();
    EXPECT_EQ(harness.runner.stepsLeft(), 0);
    EXPECT_EQ(opened, "5");
}

} // namespace

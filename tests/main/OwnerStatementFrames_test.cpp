#include "main/StartUpHarness.h"

#include "app/MenuRegistry.h"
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
        if (!frame)
            return 2;
        shown = true;
        host.setFont(dialogFont());
        host.show();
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
    ASSERT_TRUE(sql.Execute("INSERT INTO ro (rentobject_id, name, owner_id) VALUES (4, 'Haus Watt', 3)"));
    ASSERT_TRUE(sql.Execute("INSERT INTO ow (owner_id, name, firstname) VALUES (3, 'Ostwald', 'Greta')"));
    ASSERT_TRUE(sql.Execute(QStringLiteral("INSERT INTO a (assignment_id, rentobject, owner, customer, type_val, "
                                           "invoice_id, owner_invoice_id, start_date, end_date, owner_data, "
                                           "guest_data, rentobject_data) VALUES (12, 4, 3, 0, '1', 5, 0, %1, %2, "
                                           "'', '', '')")
                                .arg(arrival)
                                .arg(arrival + 3 * 86400)));
    QString opened;
    harness.runner.addStep([&opened, this](QDialog &host) {
        auto *frame = host.findChild<TEigentuemerabrechnung *>();
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return 2;
        frame->findChild<QPushButton *>("SearchBtn")->click();
        auto *list = frame->findChild<QTreeWidget *>("lvOwnerInvoice");
        EXPECT_EQ(list->topLevelItemCount(), 1);
        if (list->topLevelItemCount() != 1)
            return 2;
        list->setCurrentItem(list->topLevelItem(0));
        harness.runner.addStep([&opened](QDialog &dialog) {
            // The dialog, once shown, shows the booking's invoice number.
            dialog.show();
            QApplication::processEvents();
            const auto *invoice = dialog.findChild<QLabel *>("LBL_INVOICENR");
            opened = invoice ? invoice->text() : QStringLiteral("<no edit-booking dialog>");
            return 2;
        });
        frame->findChild<QPushButton *>("EditBtn")->click();
        return 2;
    });
    mainForm.findChild<QAction *>("Abrechnung1")->trigger();
    EXPECT_EQ(harness.runner.stepsLeft(), 0);
    EXPECT_EQ(opened, "5");
}

} // namespace

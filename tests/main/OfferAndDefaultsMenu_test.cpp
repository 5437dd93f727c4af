/*
 * Triggers two entries of the main menu on a started program and checks which dialog each one
 * runs. Scripted steps answer the dialogs, and the results are read from the recorded dialogs and
 * the stored global values.
 */
#include "main/StartUpHarness.h"

#include "dialogs/SystemMainForm.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class OfferAndDefaultsMenu : public ::testing::Test {
protected:
    TMainForm &start()
    {
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start();
        // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT.
        EXPECT_EQ(mainForm.startUpOk(), 1);
        harness.dialogs.clear();
        return mainForm;
    }

    StartUpHarness harness;
};

TEST_F(OfferAndDefaultsMenu, TheOfferAsksForTheGuestAndACancelEndsIt)
{
    TMainForm &mainForm = start();
    auto *item = mainForm.findChild<QAction *>("Angebotdrucken1");
    EXPECT_TRUE(item->isEnabled());
    harness.runner.addStep([](QDialog &) { return 2; });
    item->trigger();
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList{"TGastWaehlenForm"});
    EXPECT_TRUE(harness.dialogs.requests().isEmpty());
}

TEST_F(OfferAndDefaultsMenu, TheDefaultsAreEditedInTheHostAndStoredOnOk)
{
    TMainForm &mainForm = start();
    auto *item = mainForm.findChild<QAction *>("ZusatzKostenAbzge1");
    EXPECT_TRUE(item->isEnabled());
    harness.runner.addStep([](QDialog &dialog) {
        // The cast is unchecked and relies on the host being the dialog run; its name is compared
        // only after the trigger returns.
        auto &host = static_cast<TSystemMainForm &>(dialog);
        EXPECT_EQ(host.windowTitle(), "Zusatz-Kosten/Abzüge");
        host.Button1()->click();
        return host.modalResult();
    });
    item->trigger();
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList{"TSystemMainForm"});
    // Five column names joined by four 0x1F and closed by one 0x1D. No row was entered, so nothing
    // follows the header.
    const QString header =
        QStringList{"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"}.join(QChar(0x1F)) +
        QChar(0x1D);
    EXPECT_EQ(harness.globals->getGlobalValue("ADDCHARGE_DEFAULTS"), header);
    EXPECT_EQ(harness.globals->getGlobalValue("DISCOUNT_DEFAULTS"), header);
}

} // namespace

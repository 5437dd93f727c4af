/*
 * Starts the main window on a SQLite connection, stores one customer and has the booking context
 * ask for a guest twice. What the user would do is queued at the harness's runner before each call
 * and runs while the dialog is open. The first step confirms the listed customer, whose number and
 * names must come back; the second ends the dialog with 2.
 */
#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "billing/Invoice.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/ProgramBookingContext.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "widgets/StringGrid.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The new-booking dialog's guest choice in the running program: the guest list in its host.
TEST(ProgramBookingContext, TheGuestIsChosenFromTheGuestListInItsHost)
{
    StartUpHarness harness;
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    QStringList keys;
    // The keys stand in the order of the values inserted below; only the ID's key carries the
    // prefix "N:".
    for (const char *key : {"ID", "NAME", "FIRSTNAME", "TYPE"})
        keys << (QString(key) == "ID" ? "N:" : "") + dictionary.getFieldName(DBTables::CU, key);
    ASSERT_TRUE(
        mainForm.SQL().Insert(dictionary.getTableName(DBTables::CU), keys, {"7", "Möwe", "Anna", "0"}, QString()));

    Invoice billing(mainForm.SQL(), mainForm.net(), mainForm.globals().companyRecords(), Clock::instance());
    const BuchenContext context =
        programBookingContext(mainForm.SQL(), mainForm.globals(), mainForm.net(), billing, AppSettings, &mainForm);
    harness.runner.addStep([](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        EXPECT_EQ(host.windowTitle(), "Gast auswählen");
        // The list's first load runs from a timer.
        EXPECT_TRUE(QTest::qWaitFor(
            [&host] {
                // The grid is looked up anew at each poll, and a missing one counts as not loaded
                // yet.
                const auto *grid = host.findChild<StringGrid *>("CustomersCell");
                return grid && grid->cell(6, 1) == "7";
            },
            5000));
        // Clicked only after the wait, since before the load the list has no row to take.
        host.Button1()->click();
        return host.modalResult();
    });
    const std::optional<PickedGuest> guest = context.chooseGuest();
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->id, "7");
    EXPECT_EQ(guest->name, "Möwe");
    EXPECT_EQ(guest->firstName, "Anna");

    // A dialog ended with 2 must give no guest at all, not one with empty fields.
    harness.runner.addStep([](QDialog &) { return 2; });
    EXPECT_EQ(context.chooseGuest(), std::nullopt);
}

} // namespace

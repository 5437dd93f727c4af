// "Bearbeiten" of the owner settlement on a booking that another workstation deletes while its
// dialog is open: OK tells so, stores nothing and keeps the dialog open with what was typed.
#include "main/ProgramWindowOnEngine.h"

#include "main/BookingToSettle.h"
#include "platform/CivilTime.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class SettlementEditOfADeletedBooking : public ProgramWindowOnEngine {
protected:
    // Gives -1 for a failed query or an empty result, so that neither passes for the 0 rows the
    // test expects.
    int count(const QString &table)
    {
        KxSQL &read = mainForm().SQL();
        if (!read.Query(QStringLiteral("SELECT COUNT(*) FROM ") + table) || read.getDataSet().isEmpty())
            return -1;
        read.getDataSet().first();
        return read.getDataSet().field(0).asInteger();
    }
};

TEST_P(SettlementEditOfADeletedBooking, OkTellsStoresNothingAndKeepsTheInput)
{
    KxSQL &sql = mainForm().SQL();
    // Midnight of the harness clock's day: taking the date drops the time of day.
    const int64_t arrival = civilSecondsOf(civilDate(harness->clock.civilSeconds()));
    insertBookingToSettle(sql, arrival);
    // A fatal failure inside the helper ends only the helper, so the test has to stop itself.
    if (HasFatalFailure())
        return;
    std::unique_ptr<KxSQL> otherWorkstation = sql.clone();
    ASSERT_TRUE(otherWorkstation);

    int resultAfterOk = -1;
    QStringList kept;
    QStringList told;
    // The outer step gets the host with the found bookings. It queues the inner one before opening
    // the edit dialog, so that the step is ready when that dialog comes up.
    harness->runner.addStep([&](QDialog &host) {
        harness->runner.addStep([&](QDialog &dialog) {
            dialog.show();
            // The row goes through the second connection while the dialog is already open, and
            // before OK is clicked.
            EXPECT_TRUE(otherWorkstation->Delete("a", "WHERE assignment_id = 12"));
            auto *status = dialog.findChild<QComboBox *>("EFAS_STATUS");
            auto *information = dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION");
            status->setEditText("bezahlt");
            information->setPlainText("Hund");
            // Cleared just before the click, so that told holds only what OK brings up.
            harness->dialogs.clear();
            dialog.findChild<QPushButton *>("Button1")->click();
            resultAfterOk = static_cast<ModalDialog &>(dialog).modalResult();
            // Read after OK but still within the step, while the dialog surely exists.
            kept = {status->currentText(), information->toPlainText()};
            for (const DialogRequest &request : harness->dialogs.requests())
                told << request.text;
            return 2;
        });
        editTheOneFoundBooking(host);
        return 2;
    });
    mainForm().findChild<QAction *>("Abrechnung1")->trigger();

    // A step left over would mean that one of the two dialogs never opened.
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(resultAfterOk, ModalResult::None) << "the dialog stays open";
    EXPECT_EQ(kept, QStringList({"bezahlt", "Hund"}));
    EXPECT_EQ(told, QStringList{"Die Buchung wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert "
                                "werden."});
    // The deletion left the table empty, so a save that inserted the missing booking would count
    // 1.
    EXPECT_EQ(count("a"), 0) << "no row made anew";
    EXPECT_EQ(count("nca"), 0) << "the period lock is given back";
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SettlementEditOfADeletedBooking);

} // namespace

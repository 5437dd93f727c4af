// The cancellation of a booking's invoice and the change of its VAT rate with the booking or the
// invoice deleted at another workstation while the dialog shows it: on each engine the deletion is
// told once, nothing is written and the dialog stays.
#include "../booking/DeletedRecordEditTest.h"

#include "app/IOwnerStatementRecalculation.h"
#include "billing/CancelInvoiceForm.h"
#include "billing/Invoice.h"
#include "billing/InvoiceCancellation.h"
#include "billing/VatRateChange.h"
#include "platform/Clock.h"
#include "support/RecordingDocumentService.h"
#include "support/TestCompanies.h"
#include "support/VatRateChangeDrive.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class NoOwnerStatements : public IOwnerStatementRecalculation {
public:
    RecordWrite recalculate(const QString &) override { return RecordWrite::Written; }
};

class DeletedRecordBillingEdit : public DeletedRecordEditTest {
protected:
    // Booking 5 on invoice 17, which holds a payment that came from the booking and one of its own.
    void insertRows()
    {
        // The table's own clearing leaves the invoices.
        ASSERT_TRUE(mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::AI), {}));
        insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:INVOICE_ID", "17"}, {"N:TYPE", "1"}});
        insertRow(DBTables::AI, {{"N:ID", "17"}, {"N:COMPANY_INVOICE_ID", "4"}, {"AMOUNT", "150,00"}});
        for (const auto &[id, oldBooking] : {std::pair{"1", "5"}, {"2", "0"}})
            insertRow(DBTables::PA, {{"N:ID", id},
                                     {"AMOUNT", "50,00"},
                                     {"N:ASSIGNMENT_ID", "0"},
                                     {"N:INVOICE_ID", "17"},
                                     {"N:OLD_ASSIGNMENT_ID", oldBooking}});
    }

    // "Rechnung stornieren" for booking 5 with a reason, as the chart opens it.
    DeletedRecordEdit cancelInvoice(const char *edit, DBTable table, int id)
    {
        return {edit,
                table,
                id,
                {DBTables::AS, DBTables::AI, DBTables::PA},
                [this](const DeletedRecordEdit::Confirm &confirm) {
                    InvoiceCancellation cancellation(*mainSql, clock);
                    TCancelInvoiceForm dialog(cancellation, documents);
                    dialog.setBookingId(5);
                    confirm(dialog, [&] {
                        dialog.findChild<QPlainTextEdit *>("EDTGrund")->setPlainText(QStringLiteral("Storno"));
                        dialog.findChild<QPushButton *>("Button3")->click();
                    });
                }};
    }

    // "Mehrwertsteuer ändern" for booking 5, the question answered "Ja", with the record deleted.
    DeletedRecordEdit changeVatRate(const char *name, DBTable table, int id)
    {
        return {name,
                table,
                id,
                {DBTables::AS, DBTables::AI},
                [this](const DeletedRecordEdit::Confirm &confirm) {
                    Invoice invoice(*mainSql, ids, companies, clock);
                    NoOwnerStatements ownerStatements;
                    VatRateChange change(*mainSql, *globals, invoice, ownerStatements);
                    driveVatRateChange(change, 5, dialogs, confirm);
                },
                {VatRateChangeQuestion}};
    }

    ManualClock clock;
    CountingIds ids;
    CompanyRecords companies = companiesWithIds({"1"});
    RecordingDocumentService documents;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(DeletedRecordBillingEdit);

TEST_P(DeletedRecordBillingEdit, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    const QList<DeletedRecordEdit> edits = {
        cancelInvoice("Rechnung stornieren, Buchung gelöscht", DBTables::AS, 5),
        cancelInvoice("Rechnung stornieren, Rechnung gelöscht", DBTables::AI, 17),
        changeVatRate("Mehrwertsteuer ändern, Buchung gelöscht", DBTables::AS, 5),
        changeVatRate("Mehrwertsteuer ändern, Rechnung gelöscht", DBTables::AI, 17),
    };
    expectEachToldNotWrittenAndOpen(watch([this] { insertRows(); }), edits);
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
}

} // namespace

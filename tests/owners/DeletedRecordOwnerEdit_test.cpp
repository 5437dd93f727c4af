// The change of a settled booking's VAT rate, which rewrites its owner statement, with the
// statement deleted at another workstation while the dialog shows the booking: on each engine the
// deletion is told once, nothing is written and the dialog stays.
#include "../booking/DeletedRecordEditTest.h"

#include "billing/Invoice.h"
#include "billing/VatRateChange.h"
#include "owners/IOldBookingConverter.h"
#include "owners/OwnerStatementRecalculation.h"
#include "platform/Clock.h"
#include "support/TestCompanies.h"
#include "support/VatRateChangeDrive.h"

namespace {

// No imported bookings: nothing to convert.
class NoConversions : public IOldBookingConverter {
public:
    ConversionOutcome ConvertOldBookings(const QStringList &, int) override { return {}; }
};

class DeletedRecordOwnerEdit : public DeletedRecordEditTest {
protected:
    // Booking 5 of owner 3, settled by statement 9.
    void insertRows()
    {
        insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:OWNER", "3"}, {"N:OWNER_INVOICE_ID", "9"}, {"N:TYPE", "1"}});
        insertRow(DBTables::OI, {{"N:ID", "9"}, {"N:COMPANY_OWNER_INVOICE_ID", "2"}});
    }

    // "Mehrwertsteuer ändern" for booking 5, the question answered "Ja".
    DeletedRecordEdit changeVatRate()
    {
        return {"Mehrwertsteuer ändern, Eigentümerabrechnung gelöscht",
                DBTables::OI,
                9,
                {DBTables::AS, DBTables::OI},
                [this](const DeletedRecordEdit::Confirm &confirm) {
                    Invoice invoice(*mainSql, ids, companies, clock);
                    OwnerStatementRecalculation statements(*mainSql, ids, companies, clock, conversions);
                    VatRateChange change(*mainSql, *globals, invoice, statements);
                    driveVatRateChange(change, 5, dialogs, confirm);
                },
                {VatRateChangeQuestion}};
    }

    ManualClock clock;
    CountingIds ids;
    CompanyRecords companies = companiesWithIds({"1"});
    NoConversions conversions;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(DeletedRecordOwnerEdit);

TEST_P(DeletedRecordOwnerEdit, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    expectEachToldNotWrittenAndOpen(watch([this] { insertRows(); }), {changeVatRate()});
}

} // namespace

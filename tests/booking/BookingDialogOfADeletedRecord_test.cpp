// The edit-booking dialog's writes with their record deleted at another workstation while the
// dialog shows it: the booking at OK, the ticked payments moved onto the booking or freed from
// it. On each engine the deletion is told once, nothing is written and the dialog stays.
#include "BookingDialogDeletedRecordTest.h"

#include <QPlainTextEdit>

namespace {

class BookingDialogOfADeletedRecord : public BookingDialogDeletedRecordTest {
protected:
    // Booking 1 of guest 5 with payments 101 and 102 on it, and 103 and 106 of the guest free.
    void insertRows()
    {
        addBooking({{"N:CUSTOMER", "5"}, {"STATUS", "offen"}, {"N:NET", "19"}, {"N:PRICECLASS_TYPE", "0"}});
        for (const auto &[id, booking] : {std::pair{"101", "1"}, {"102", "1"}, {"103", "0"}, {"106", "0"}})
            insertRow(DBTables::PA, {{"N:ID", id},
                                     {"AMOUNT", "50,00"},
                                     {"N:CUSTOMER_ID", "5"},
                                     {"N:ASSIGNMENT_ID", booking},
                                     {"N:INVOICE_ID", "0"}});
    }

    DeletedRecordWatch watch()
    {
        return watchOnMainConnection(dialogs, runner, [this] { insertRows(); }, {DBTables::AS, DBTables::PA});
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingDialogOfADeletedRecord);

TEST_P(BookingDialogOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    using Confirm = DeletedRecordEdit::Confirm;
    const QList<DeletedRecordEdit> edits = {
        {"Buchung bearbeiten",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             editBooking([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION")->setPlainText("Hund");
                     click(dialog, "Button1");
                 });
             });
         }},
        {"Zahlungen zur Buchung",
         DBTables::PA,
         106,
         {DBTables::PA},
         [&](const Confirm &confirm) {
             editBooking([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     tickAll(dialog, "PAYMENTS");
                     click(dialog, "PAYMENT_ASSIGN_BOOKING");
                 });
             });
         }},
        {"Zahlungen aus der Buchung freigeben",
         DBTables::PA,
         102,
         {DBTables::PA},
         [&](const Confirm &confirm) {
             editBooking([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     tickAll(dialog, "PAYMENTS_ASSIGNED_BOOKING");
                     click(dialog, "PAYMENT_FREE_BOOKING");
                 });
             });
         }},
    };
    expectEachToldNotWrittenAndOpen(watch(), edits);
}

} // namespace

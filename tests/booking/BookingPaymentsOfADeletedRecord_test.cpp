// The edit-booking dialog's commands on an invoiced booking whose owner is settled, with a payment,
// the booking or the owner's statement deleted at another workstation while the dialog shows it:
// ticked payments deleted, moved onto the invoice or freed from it, the reload of seasons and
// tourist tax, and the owner's payout stored. On each engine the deletion is told once, nothing is written and the
// dialog stays.
#include "BookingDialogDeletedRecordTest.h"

#include <QLineEdit>

namespace {

class BookingPaymentsOfADeletedRecord : public BookingDialogDeletedRecordTest {
protected:
    // Booking 1 of guest 5 on invoice 17 and owner statement 9; payments 101 and 102 on the
    // booking, 104 and 105 on the invoice, 103 and 106 of the guest free.
    void insertRows()
    {
        addBooking({{"N:CUSTOMER", "5"},
                    {"STATUS", "offen"},
                    {"N:NET", "19"},
                    {"N:PRICECLASS_TYPE", "0"},
                    {"N:INVOICE_ID", "17"},
                    {"N:OWNER_INVOICE_ID", "9"}});
        insertRow(DBTables::AI, {{"N:ID", "17"}, {"AMOUNT", "400,00"}, {"PAYMENTS_VAL", "100,00"}});
        insertRow(DBTables::OI, {{"N:ID", "9"}, {"SETTLEMENT_VNR", "A-1"}});
        const std::tuple<const char *, const char *, const char *> payments[] = {{"101", "1", "0"},  {"102", "1", "0"},
                                                                                 {"103", "0", "0"},  {"104", "0", "17"},
                                                                                 {"105", "0", "17"}, {"106", "0", "0"}};
        for (const auto &[id, booking, invoice] : payments)
            insertRow(DBTables::PA, {{"N:ID", id},
                                     {"AMOUNT", "50,00"},
                                     {"N:CUSTOMER_ID", "5"},
                                     {"N:ASSIGNMENT_ID", booking},
                                     {"N:INVOICE_ID", invoice}});
    }

    DeletedRecordWatch watch()
    {
        return watchOnMainConnection(dialogs, runner, [this] { insertRows(); },
                                     {DBTables::AS, DBTables::AI, DBTables::OI, DBTables::PA});
    }

    // A press in the booking's dialog as the program opens it; the guest side's commands need the
    // booking not invoiced.
    DeletedRecordEdit edit(const char *name, DBTable table, int id, std::function<void(QDialog &)> press,
                           bool invoiced = true)
    {
        return {name, table, id, {table}, [this, press, invoiced](const DeletedRecordEdit::Confirm &confirm) {
                    if (!invoiced)
                        updateRows(DBTables::AS, {{"N:INVOICE_ID", "0"}},
                                   QStringLiteral("WHERE ") +
                                       DBAdapter::getInstance().getFieldName(DBTables::AS, QStringLiteral("ID")) +
                                       QStringLiteral(" = 1"));
                    editBooking([&](QDialog &dialog) { confirm(dialog, [&] { press(dialog); }); });
                }};
    }

    // The payments of the list ticked and the button pressed, the record of the table deleted.
    DeletedRecordEdit paymentsEdit(const char *name, int id, const char *list, const char *button,
                                   DBTable table = DBTables::PA)
    {
        DeletedRecordEdit moved = edit(name, table, id, [list, button](QDialog &dialog) {
            tickAll(dialog, list);
            click(dialog, button);
        });
        moved.written = {DBTables::PA};
        return moved;
    }

    // "Neu einlesen" with the booking deleted elsewhere, the question answered OK.
    DeletedRecordEdit reloadRecalc()
    {
        DeletedRecordEdit reload = edit(
            "Neu einlesen", DBTables::AS, 1,
            [this](QDialog &dialog) {
                dialogs.scriptResult(MessageButton::Ok);
                click(dialog, "RELOAD_RECALC");
            },
            false);
        reload.asked = {QStringLiteral("Die Preisklassensaisons sowie Kurabgabe-Daten werden neu \neingelesen und "
                                       "berechnet. Sind Sie sicher?")};
        return reload;
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingPaymentsOfADeletedRecord);

TEST_P(BookingPaymentsOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    const QList<DeletedRecordEdit> edits = {
        paymentsEdit("Zahlungen löschen", 106, "PAYMENTS", "PAYMENT_DEL"),
        paymentsEdit("Zahlungen zur Rechnung", 106, "PAYMENTS", "PAYMENT_ASSIGN"),
        paymentsEdit("Zahlungen zur Rechnung, Rechnung gelöscht", 17, "PAYMENTS", "PAYMENT_ASSIGN", DBTables::AI),
        paymentsEdit("Zahlungen zur Buchung, Buchung gelöscht", 1, "PAYMENTS", "PAYMENT_ASSIGN_BOOKING", DBTables::AS),
        paymentsEdit("Zahlungen der Buchung zur Rechnung", 102, "PAYMENTS_ASSIGNED_BOOKING", "PAYMENT_ASSIGN_INVOICE"),
        paymentsEdit("Zahlungen der Buchung zur Rechnung, Rechnung gelöscht", 17, "PAYMENTS_ASSIGNED_BOOKING",
                     "PAYMENT_ASSIGN_INVOICE", DBTables::AI),
        paymentsEdit("Zahlungen aus der Rechnung freigeben", 105, "PAYMENTS_ASSIGNED", "PAYMENT_FREE"),
        reloadRecalc(),
        edit("Auszahlung an den Eigentümer", DBTables::OI, 9,
             [](QDialog &dialog) {
                 dialog.findChild<QLineEdit *>("OW_PAYMENT_VNR")->setText("B-2");
                 click(dialog, "OW_PAYMENTS_SYNC");
             }),
    };
    expectEachToldNotWrittenAndOpen(watch(), edits);
}

} // namespace

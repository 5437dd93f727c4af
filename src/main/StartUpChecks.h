#pragma once

#include <QString>

#include <optional>

class DBAdapter;
class IWrongVatRecalculation;
class KxSQL;
class QWidget;
class TAppGlobals;

// The checks for damaged bookings at every start: each stays silent when it finds nothing, or
// lists the bookings it found in its repair dialog. Their flags in gl switch them off for every
// workstation.
namespace StartUpChecks {

// Imported bookings sharing a guest-invoice number, listed with every booking that carries one
// of those numbers. A start after one that found none reads only the numbers drawn since.
void checkInvoiceDupes(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals, QWidget *owner);
// Invoice numbers from the first up to, not including, the second.
struct NumberRange {
    qint64 from;
    qint64 until;
};
// The statement of those numbers on the connection, of every imported booking or of those whose
// number lies in the range: the count of imported bookings and the number (named as the column
// of invoice numbers), one row each.
QString sharedInvoiceNumbersQuery(KxSQL &sql, const DBAdapter &dictionary,
                                  const std::optional<NumberRange> &drawn = std::nullopt);
// The statement of every booking carrying one of the numbers (joined with ","): invoice and
// booking number.
QString bookingsOfInvoiceNumbers(const DBAdapter &dictionary, const QString &numbers);

// Bookings and reservations from 01.01.2007 on whose VAT rate is not 19 % though the agency's VAT
// table gives 19 % for their arrival; the dialog's "Anpassen" starts the main window's correction.
void checkWrongNet19(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals, QWidget *owner,
                     IWrongVatRecalculation *mainForm);
// The statement of those bookings on the connection, booking and invoice number, in booking order.
QString wrongNet19Bookings(KxSQL &sql, const DBAdapter &dictionary);

} // namespace StartUpChecks

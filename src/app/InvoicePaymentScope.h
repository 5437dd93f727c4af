#pragma once

#include <QString>

class DBAdapter;
class SqlDialect;

// The payments an invoice counts: those put on the invoice and those put on a booking it invoices.
// The invoice's sum of payments, the documents' list of them, the booking dialog's list of the
// invoice's payments and the chart's paid sums read the same rows, so a payment made for an
// invoiced booking, whichever window put it where, is listed exactly when it is counted.
namespace InvoicePaymentScope {

// A condition on the payments table, without "WHERE".
QString condition(const DBAdapter &dictionary, qint64 invoiceId);

// What each booking the rows select counts as paid, for a derived table of the columns
// "booking_id" and "payment_id", each payment once per booking: an invoiced booking counts what
// its invoice counts, any other booking the payments put on it. The rows are a condition on the
// bookings table alone (" WHERE …"), read once per kind of payment, so that each kind reaches its
// payments from the selected bookings through the index of its own column.
QString paidByBookings(const DBAdapter &dictionary, const SqlDialect &dialect, const QString &bookingRows);

} // namespace InvoicePaymentScope

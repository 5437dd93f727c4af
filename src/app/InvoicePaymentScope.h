#pragma once

#include <QString>

class DBAdapter;

// The payments an invoice counts: those put on the invoice and those put on a booking it invoices.
// The invoice's sum of payments and the documents' list of them read the same rows, so a payment
// made for an invoiced booking, whichever window put it where, is listed exactly when it is
// counted.
namespace InvoicePaymentScope {

// A condition on the payments table, without "WHERE".
QString condition(const DBAdapter &dictionary, qint64 invoiceId);

} // namespace InvoicePaymentScope

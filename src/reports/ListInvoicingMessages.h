#pragma once

#include <QList>
#include <QString>

// What list invoicing tells of the bookings that already held an invoice, and of those a stopped
// run left alone: each booking by what it holds.
namespace ListInvoicingMessages {

// The bookings after a stop: "Die folgenden Buchungen erhielten keine Rechnung: …" for those
// without an invoice, and a sentence of its own for those whose invoice was not printed again;
// empty without any.
QString untouchedAfterStop(const QList<int> &withoutInvoice, const QList<int> &withInvoice);
// The invoices printed again.
QString reprinted(const QList<int> &bookingIds);
// The bookings that kept their invoice, the run printing nothing.
QString kept(const QList<int> &bookingIds);

} // namespace ListInvoicingMessages

#pragma once

#include <QString>
#include <QStringList>

#include "app/InvoiceReadiness.h"

// What the user is told when invoicing a booking stops part way, the same from the chart and
// from a list of the report form, and in part from the owner settlement.
namespace InvoicingMessages {

// Why a booking that is not complete (a snapshot of guest, rental object or owner missing) is
// neither invoiced nor settled, as the end of a sentence.
QString missingRecordData();
QString incompleteBooking();
// Why a booking whose calculation was never stored is neither invoiced nor settled, as the end of
// a sentence about the booking; and the invoice's refusal.
QString neverCalculated();
QString uncalculatedBooking();
// The refusal of a booking not ready for its invoice; empty for one that is, one deleted (told as
// every record deleted elsewhere is) and one unread.
QString notReady(InvoiceReadiness readiness);
// The bookings of a list that got no invoice for want of readiness, named with the reason:
// "Die Buchung 5 erhielt keine Rechnung, weil ..." or "Die Buchungen 5, 8 erhielten ...".
QString notInvoiced(const QStringList &bookingIds, InvoiceReadiness readiness);
// No number could be drawn, or another failure left the booking without an invoice.
QString notCreated();
// An imported booking whose amounts could not be stored gets no invoice from the old ones.
QString notRecalculated(int bookingId);
QString missingInvoiceTemplate();
// The invoice stays written: the user learns its number and prints it again later.
QString notPrinted(const QString &invoiceId);

} // namespace InvoicingMessages

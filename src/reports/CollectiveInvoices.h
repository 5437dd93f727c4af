#pragma once

#include "reports/PaymentMerge.h"

// The invoices that several bookings of the payment list share. Each is shown once: its payments
// and its remaining amount stand in full under the first of its bookings in the list's order, the
// holder; its other bookings show 0,00, so the sums count what was paid and what is still due once.
class CollectiveInvoices {
public:
    // The invoices carried by at least two bookings of the map.
    explicit CollectiveInvoices(const BookingMap &bookings);

    // True when the booking shows the invoice's payments: it holds the invoice, or the invoice is
    // no collective one.
    bool showsPayments(const QString &invoice, const QString &bookingKey) const;
    // The invoice's remaining amount under its holder, 0,00 under its other bookings. Without an
    // invoice row, the remaining amounts of its bookings together.
    void settleRemainingAmounts(BookingMap &bookings) const;

private:
    // Invoice number to the key of its holder.
    QMap<QString, QString> m_holders;
};

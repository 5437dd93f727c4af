#pragma once

#include "reports/PaymentMerge.h"

// The invoices that several bookings of the payment list share. Each is shown once: its payments
// and its remaining amount stand in full under one of its bookings, the holder, and its other
// bookings show 0,00, so the sums count what was paid and what is still due once.
class CollectiveInvoices {
public:
    // The invoices carried by at least two bookings of the map.
    explicit CollectiveInvoices(const BookingMap &bookings);

    bool isCollective(const QString &invoice) const { return m_bookings.contains(invoice); }
    // The keys of each collective invoice's bookings, in the map's order.
    QList<QStringList> bookingsOfEach() const { return m_bookings.values(); }
    // The invoice's remaining amount for its bookings as holders, 0,00 for them as others. Without
    // an invoice row, the remaining amounts of its bookings together.
    void settleRemainingAmounts(PaymentList &list) const;

private:
    // Invoice number to the keys of its bookings.
    QMap<QString, QStringList> m_bookings;
};

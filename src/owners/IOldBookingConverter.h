#pragma once

#include <QString>
#include <QStringList>

// The conversion of imported bookings (marked OLDBOOKING), which the booking side
// provides: it recalculates those of the listed bookings whose USER holds "OLDBOOKING", with the
// invoice flag 1 rebuilds their guest invoices, and removes the marker. It returns the bookings
// whose recalculation was not stored (changed elsewhere, failed): those keep the marker.
class IOldBookingConverter {
public:
    virtual ~IOldBookingConverter() = default;
    virtual QStringList ConvertOldBookings(const QStringList &bookingIds, int invoiceFlag) = 0;
};

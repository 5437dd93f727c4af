#pragma once

#include "booking/ConversionOutcome.h"

#include <QStringList>

// The conversion of imported bookings (marked OLDBOOKING), which the booking side
// provides: it recalculates those of the listed bookings whose USER holds "OLDBOOKING", with the
// invoice flag 1 rebuilds their guest invoices, and removes the marker. Its outcome names the
// bookings whose recalculation was not stored (changed elsewhere, failed), which keep the marker,
// and says whether the imported bookings could be listed at all.
class IOldBookingConverter {
public:
    virtual ~IOldBookingConverter() = default;
    virtual ConversionOutcome ConvertOldBookings(const QStringList &bookingIds, int invoiceFlag) = 0;
};

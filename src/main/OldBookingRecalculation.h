#pragma once

#include "main/BatchRun.h"

class DBAdapter;
class IBatchRunView;
class IBookingRewrite;
class KxSQL;

// The bookings taken over from Brelvo 97: "OLDBOOKING" in their user field while they still need
// their amounts computed by this program, "BRV97_BOOKING" once that was done.
namespace OldBookingRecalculation {

// Marks every done imported booking, of any kind, as to be recalculated again, and says so.
void resetOldBookings(KxSQL &sql, const DBAdapter &dictionary);

// Recalculates every imported booking and reservation, those with a guest invoice first (their
// invoice rewritten under its number), and marks each done, one transaction per booking. True
// when none is left.
bool recalcOldBookings(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary, IBookingRewrite &rewrite);

// The run's settings on the connection.
BatchRunSettings runSettings(KxSQL &sql, const DBAdapter &dictionary, IBookingRewrite &rewrite);

} // namespace OldBookingRecalculation

#pragma once

#include <QString>

// The owner statement's recalculation, which the owner settlement implements: folders built
// before it rewrite a booking's statement through this.
class IOwnerStatementRecalculation {
public:
    virtual ~IOwnerStatementRecalculation() = default;

    // Rewrites the statement of the booking from the current amounts of all its bookings, under
    // its numbers and date; nothing for an empty id or "0", or a booking not settled. Inside a
    // caller's transaction it joins it and draws no number.
    virtual void recalculate(const QString &bookingId) = 0;
};

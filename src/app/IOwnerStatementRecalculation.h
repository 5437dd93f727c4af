#pragma once

#include "db/RecordUpdate.h"

#include <QString>

// The owner statement's recalculation, which the owner settlement implements: folders built
// before it rewrite a booking's statement through this.
class IOwnerStatementRecalculation {
public:
    virtual ~IOwnerStatementRecalculation() = default;

    // Rewrites the statement of the booking from the current amounts of all its bookings, under
    // its numbers and date; nothing for an empty id or "0", or a booking not settled. Inside a
    // caller's transaction it joins it and draws no number. The statement's rewrite is under the
    // one row rule, untold: DeletedElsewhere, with nothing written, when another workstation
    // deleted the statement's row; else Written.
    virtual RecordWrite recalculate(const QString &bookingId) = 0;
};

#pragma once

#include <QStringList>

// What the conversion of imported bookings did.
struct ConversionOutcome {
    // False when the imported bookings among the ids could not be listed: nothing was converted.
    bool listed = true;
    // The bookings whose recalculation was not stored (changed elsewhere, failed): they keep their
    // marker and got no invoice.
    QStringList unsaved;
};

#pragma once

#include <QStringList>

// The columns of a booking row that the booking's save writes, by field key, in their order.
namespace BookingColumns {

// The guest's side: written while the guest invoice is not issued (39 columns).
const QStringList &guestSide();
// The owner's side: written while the owner statement is not issued (28 columns).
const QStringList &ownerSide();
// What decides whether a side is open: INVOICE_ID, OWNER_INVOICE_ID and USER.
const QStringList &sideMarkers();

} // namespace BookingColumns

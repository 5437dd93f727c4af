#pragma once

class QWidget;

// Opens the edit-booking dialog on a stored booking and, when the user confirms, stores what it
// holds; the booking side provides it. Period locks and the events to other workstations stay
// with the caller.
class IBookingEditOpener {
public:
    virtual ~IBookingEditOpener() = default;
    // True when the user confirmed with OK and the booking was stored.
    virtual bool editBooking(QWidget *owner, int bookingId) = 0;
};

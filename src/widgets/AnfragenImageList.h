#pragma once

#include <QList>
#include <QPixmap>

// The main window's small pictures (16 × 16) that request and result lists show beside a row,
// by index.
namespace AnfragenImage {
enum Index {
    Booking = 0,       // green check mark
    Reservation = 1,   // orange question mark
    Information = 2,   // information sign
    ArrivalDate = 3,   // blue car
    DepartureDate = 4, // red car
    RentObject = 5,    // green house
    Block = 6,         // grey bar
    Allotment = 7,     // violet stack
    Cancellation = 8,  // red cross
    Guest = 9,         // person
    Count = 10
};
} // namespace AnfragenImage

// The ten pictures, drawn once on first use.
const QList<QPixmap> &AnfragenImageList();

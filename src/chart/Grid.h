#pragma once

#include "chart/ChartRect.h"

#include <cstdint>

// Picture index of a booking kind in a cell; NoImage marks an empty entry.
namespace CellImage {
inline constexpr int8_t Booking = 0;
inline constexpr int8_t Reservation = 1;
inline constexpr int8_t Allotment = 2;
inline constexpr int8_t Cancellation = 3;
inline constexpr int8_t Block = 4;
inline constexpr int8_t NoImage = -1; // 255 as a byte
} // namespace CellImage

// One day cell of one rental object. A caller's own record handed to the copying lookup sets
// kind to 255 first; it stays so when no cell was found.
struct Grid_t {
    uint8_t kind = 0;
    TRect rect;
    int column = -1;
    int row = -1;
    uint8_t arrival = 0;
    uint8_t departure = 0;
    int8_t firstImage = CellImage::NoImage;
    int8_t secondImage = CellImage::NoImage;
    int firstBookingId = -1;
    int secondBookingId = -1;

    bool operator==(const Grid_t &) const = default;
};

// A cell named by its place in the table. The table is replaced by every full redraw, so a
// cell held across redraws is held this way and looked up again, never by address.
struct CellIndex {
    int column = -1;
    int row = -1;

    bool isSet() const { return column >= 0 && row >= 0; }
    bool operator==(const CellIndex &) const = default;
};

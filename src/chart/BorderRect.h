#pragma once

#include "chart/ChartRect.h"

#include <QPoint>
#include <array>
#include <cstdint>

// One selection or drag record of the chart: an outline in pixels and its polygon. The outline
// is kept in pixels, so every change of the visible days or rows shifts it to stay on its dates
// and rental object.
struct sBorderRect_t {
    TRect rect{-1, -1, -1, -1};
    // Points 0 to 3 are the outline polygon (see TBelegungsPlan's reCalcActiveRect); 4 and 5 are
    // room nothing reads.
    std::array<QPoint, 6> points{};
    // One-day steps a blocked moved outline still takes on one side while scrolling.
    int stepCount = 0;
    uint8_t placed = 0;    // lies on a free range, or only marks a booking
    uint8_t changed = 0;   // moved or resized
    uint8_t markOnly = 0;  // only marks the active booking
    uint8_t stepsSet = 0;  // the move check set stepCount for the blocked state
    uint8_t stepAtEnd = 0; // stepping moves points 1 and 2 (else 0 and 3)
    uint8_t stepFlag = 0;  // set by the move checks together with stepAtEnd
};

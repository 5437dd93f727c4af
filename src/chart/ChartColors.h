/*
 * Holds the chart's default colours with blue in the high byte, so colorLockRect 0x000000FF is
 * pure red and colorMarkedRect 0x00F20000 a strong blue.
 */
#pragma once

#include "widgets/VclColor.h"

// The chart's colours (0x00BBGGRR).
struct ChartColors {
    TColor colorSaturday = 0x00A6E9ED;
    TColor colorSunday = 0x007AE0E8;
    TColor colorStripe1 = 0x00F3DFD2;
    TColor colorStripe2 = 0x00EEC7AE;
    TColor colorHoliday = 0x00F3DFD2;
    TColor colorMouseOver = 0x003A66F3;
    TColor colorSearch = 0x0083F1D3;
    TColor colorDragRect = 0x002DBBEF;
    TColor colorMarkedRect = 0x00F20000;
    TColor colorLockRect = 0x000000FF;
};

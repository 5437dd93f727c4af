/*
 * Bounds-checks activeRectIndex and returns a pointer into borderRects, valid until the vector
 * reallocates.
 */
#include "chart/ChartInteractionState.h"

sBorderRect_t *ChartInteractionState::currentRect()
{
    if (activeRectIndex < 0 || activeRectIndex >= static_cast<int>(borderRects.size()))
        return nullptr;
    return &borderRects[static_cast<size_t>(activeRectIndex)];
}

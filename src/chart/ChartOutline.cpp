/*
 * Computes a period's slanted outline, trims it to the visible days and converts times to day
 * columns.
 */
#include "chart/ChartOutline.h"

#include <algorithm>

namespace ChartOutline {

OutlinePolygon polygonOf(int left, int top, int right, int cellWidth, int cellHeight)
{
    return {QPoint(left, top + cellHeight), QPoint(right - cellWidth, top + cellHeight), QPoint(right, top),
            QPoint(left + cellWidth, top)};
}

void cutToDays(OutlinePolygon &points, int x0, int xN)
{
    if (points[0].x() < x0) {
        points[0].setX(x0);
        points[3].setX(x0);
    } else if (points[0].x() >= xN) {
        points[0].setX(xN);
        points[3].setX(xN);
    }
    // Points 1 and 2 form the right edge and move together; a period wholly left of x0 collapses
    // onto that border.
    if (points[1].x() >= xN) {
        points[1].setX(xN);
        points[2].setX(xN);
    } else if (points[1].x() <= x0) {
        points[1].setX(x0);
        points[2].setX(x0);
    }
}

int dayOffset(int64_t seconds, int64_t first, int limit)
{
    const int64_t diff = seconds - first;
    int64_t days = diff / 86400;
    // Division truncates towards zero: a difference of -1 second gives 0 and is lowered to -1,
    // while exactly -86400 stays -1.
    if (diff % 86400 != 0 && diff < 0)
        --days;
    return static_cast<int>(std::clamp<int64_t>(days, -limit, limit));
}

} // namespace ChartOutline

/*
 * Divides the chart's picture into whole cells and tells which zone a point lies in. All positions
 * derive from cell size and picture size, with the header four cells high.
 */
#include "chart/ChartGeometry.h"

#include <algorithm>

int ChartGeometry::cellSizeFor(int bplanHeight)
{
    switch (bplanHeight) {
    case 0:
        return 15;
    case 2:
        return 25;
    default:
        return 20;
    }
}

int ChartGeometry::getAppNameWidth() const
{
    return std::max(150, m_width / 8);
}

int ChartGeometry::columnsThatFit() const
{
    return std::max(0, (m_width - getAppNameWidth()) / m_cell);
}

int ChartGeometry::rowsThatFit() const
{
    return std::max(0, (m_height - getFullHeaderHeight()) / m_cell);
}

ChartGeometry::Zone ChartGeometry::resolveCoordBlockType(int x, int y) const
{
    const int n = getAppNameWidth();
    const int h = getMonthYearHeaderHeight();
    const int f = getFullHeaderHeight();
    const bool right = n <= x && x < m_width;
    // The first match wins where zones share an edge: with 20-pixel cells, y = 80 right of the
    // names is Day, not Cells.
    if (0 <= x && x < n && 0 < y && y < f)
        return Corner;
    if (right && 0 <= y && y <= h)
        return MonthYear;
    if (right && h <= y && y <= 2 * h)
        return Week;
    if (right && 2 * h < y && y <= f)
        return Day;
    if (0 <= x && x <= n && f < y && y < m_height)
        return Names;
    if (right && f <= y && y < m_height)
        return Cells;
    return Outside;
}

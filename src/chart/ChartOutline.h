#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

// The outline of a period on the chart: a parallelogram whose left and right edges run along the
// diagonals of the arrival and departure cells, since a stay begins and ends in mid-cell.
using OutlinePolygon = std::array<QPoint, 4>;

namespace ChartOutline {

// p0 = (L, T + h), p1 = (R - w, T + h), p2 = (R, T), p3 = (L + w, T).
OutlinePolygon polygonOf(int left, int top, int right, int cellWidth, int cellHeight);
// Edges outside the day columns [x0, xN] become vertical edges on the border.
void cutToDays(OutlinePolygon &points, int x0, int xN);
// Whole days from first to seconds, rounded down, held within +-limit so far dates stay in range.
int dayOffset(int64_t seconds, int64_t first, int limit);

} // namespace ChartOutline

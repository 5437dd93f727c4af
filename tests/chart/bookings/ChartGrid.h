#pragma once

// The grid of the chart tests: from 10 May 2026 in a chart 1050 pixels wide with 20-pixel cells,
// names 150 pixels wide, 45 day columns (10 May to 23 June), the cells from y 80, one row per
// object.
#include "ChartFakes.h"
#include "chart/ChartRect.h"

#include <QPoint>
#include <QString>

constexpr int Width = 1050;
constexpr int Cell = 20;
constexpr int CellsLeft = 150;
constexpr int CellsTop = 80;

inline int64_t day(int month, int dayOfMonth)
{
    return civilAt(2026, month, dayOfMonth);
}

inline int columnOf(int64_t date)
{
    return static_cast<int>((date - day(5, 10)) / SecondsPerDay);
}

// The outline of the days first to last on a row.
inline TRect range(int64_t first, int64_t last, int row)
{
    return {CellsLeft + Cell * columnOf(first), CellsTop + Cell * row, CellsLeft + Cell * (columnOf(last) + 1),
            CellsTop + Cell * (row + 1)};
}

// The centre of a day's cell, and points in its left and right part.
inline QPoint centre(int64_t date, int row)
{
    return {CellsLeft + Cell * columnOf(date) + Cell / 2, CellsTop + Cell * row + Cell / 2};
}

inline QPoint leftPart(int64_t date, int row)
{
    return centre(date, row) - QPoint(6, 0);
}

inline QPoint rightPart(int64_t date, int row)
{
    return centre(date, row) + QPoint(6, 0);
}

inline QString num(int64_t value)
{
    return QString::number(value);
}

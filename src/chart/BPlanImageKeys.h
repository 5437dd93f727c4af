#pragma once

#include "chart/Grid.h"

#include <QString>

// The picture keys of the chart's cells: "BPLAN_" + the word of a kind for a whole day, and
// "BPLAN_" + word(ending) + "_" + word(beginning) for a day on which one stay ends and another
// begins (either may be EMPTY).
namespace BPlanImageKeys {

inline constexpr int Empty = 5;
inline constexpr int Rows = 7;
inline constexpr int Columns = 6;

// "BOOKING", "RESERVE", "CONTINGENT", "STORNO", "BLOCK", "EMPTY" for 0 to 5.
QString word(int kind);
// The key table: rows 0 to 5 by the ending kind and columns 0 to 5 by the beginning kind; row 6
// holds the whole-day keys and "DUMMY_DUMMY". Empty outside the table.
QString at(int row, int column);
// The place of a cell's key in the key table, row * Columns + column; -1 when the cell shows no
// picture.
int indexOf(const Grid_t &cell);
// The key of a cell from its flags and indexes; empty when the cell shows no picture (no index,
// or one outside 0 to 5). Both flags without a second index give the departure key.
QString keyOf(const Grid_t &cell);

} // namespace BPlanImageKeys

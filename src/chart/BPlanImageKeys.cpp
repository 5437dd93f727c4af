/*
 * Turns a cell's flags and image indexes into a place in a table of 7 rows by 6 columns, and a
 * place into its key text. indexOf does the first step and at the second; keyOf joins them by
 * splitting the place with / and % Columns. The table is built on the first lookup and only read
 * afterwards.
 */
#include "chart/BPlanImageKeys.h"

#include <array>

namespace {

const std::array<QString, BPlanImageKeys::Columns> Words{QStringLiteral("BOOKING"), QStringLiteral("RESERVE"),
                                                         QStringLiteral("CONTINGENT"), QStringLiteral("STORNO"),
                                                         QStringLiteral("BLOCK"), QStringLiteral("EMPTY")};

using KeyTable = std::array<std::array<QString, BPlanImageKeys::Columns>, BPlanImageKeys::Rows>;

KeyTable makeTable()
{
    KeyTable table;
    for (int r = 0; r < BPlanImageKeys::Rows - 1; ++r) {
        for (int c = 0; c < BPlanImageKeys::Columns; ++c)
            table[r][c] = QStringLiteral("BPLAN_") + Words[r] + QLatin1Char('_') + Words[c];
    }
    for (int c = 0; c < BPlanImageKeys::Empty; ++c)
        table[BPlanImageKeys::Rows - 1][c] = QStringLiteral("BPLAN_") + Words[c];
    // This is place 6 * 6 + 5 = 41, which indexOf gives for a cell without flags whose first index
    // is Empty.
    table[BPlanImageKeys::Rows - 1][BPlanImageKeys::Empty] = QStringLiteral("DUMMY_DUMMY");
    return table;
}

const KeyTable &table()
{
    static const KeyTable keys = makeTable();
    return keys;
}

bool isKind(int index)
{
    return index >= 0 && index <= BPlanImageKeys::Empty;
}

} // namespace

namespace BPlanImageKeys {

QString word(int kind)
{
    return isKind(kind) ? Words[static_cast<size_t>(kind)] : QString();
}

QString at(int row, int column)
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return {};
    return table()[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

int indexOf(const Grid_t &cell)
{
    const int first = cell.firstImage;
    const int second = cell.secondImage;
    if (!isKind(first))
        return -1;
    const bool arrival = cell.arrival == 1;
    const bool departure = cell.departure == 1;
    // With first 0 and second 1 this gives place 1, BPLAN_BOOKING_RESERVE. Departure alone gives
    // 5, BPLAN_BOOKING_EMPTY, and arrival alone 30, BPLAN_EMPTY_BOOKING.
    if (arrival && departure && isKind(second))
        return first * Columns + second;
    if (departure)
        return first * Columns + Empty;
    if (arrival)
        return Empty * Columns + first;
    return (Rows - 1) * Columns + first;
}

QString keyOf(const Grid_t &cell)
{
    const int index = indexOf(cell);
    return index < 0 ? QString() : at(index / Columns, index % Columns);
}

} // namespace BPlanImageKeys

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

QString keyOf(const Grid_t &cell)
{
    const int first = cell.firstImage;
    const int second = cell.secondImage;
    if (!isKind(first))
        return {};
    const bool arrival = cell.arrival == 1;
    const bool departure = cell.departure == 1;
    if (arrival && departure && isKind(second))
        return at(first, second);
    if (departure)
        return at(first, Empty);
    if (arrival)
        return at(Empty, first);
    return at(Rows - 1, first);
}

} // namespace BPlanImageKeys

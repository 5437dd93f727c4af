#include "reports/ResultSorting.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "reports/SearchColumns.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace ResultSorting {

namespace {

constexpr int LastListType = 11;

int sign(int value)
{
    return (value > 0) - (value < 0);
}

QChar foldAsciiCase(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

int compareText(const QString &left, const QString &right)
{
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype index = 0; index < common; ++index) {
        const int difference = foldAsciiCase(left[index]).unicode() - foldAsciiCase(right[index]).unicode();
        if (difference != 0)
            return sign(difference);
    }
    return sign(static_cast<int>(left.size() - right.size()));
}

template <typename T> int order(const T &left, const T &right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}

const QString NoCell;

const QString &cellOf(const ResultRow &row, int column)
{
    if (column == 0)
        return row.caption;
    return column - 1 < row.subItems.size() ? row.subItems[column - 1] : NoCell;
}

// A cell read once for its comparisons: its text, which it does not copy (the cell outlives the
// key), and, by the column's kind, its number or date.
struct CellKey {
    const QString *text = &NoCell;
    std::optional<double> number;
    QDate date;
};

CellKey keyOf(const QString &cell, int compareKind)
{
    CellKey key{&cell, std::nullopt, QDate()};
    if (compareKind == SearchColumns::CompareNumber)
        key.number = NumberFormat::parse(cell);
    else if (compareKind == SearchColumns::CompareDate)
        key.date = parseShortDate(cell);
    return key;
}

// The dates of a list's cells, each text read once: a list's dates repeat, and its builder shares
// one text per day among the cells. A text is known by its characters' place, which no other
// text of the list has while the list stands.
class CellDates {
public:
    QDate of(const QString &cell)
    {
        const Place place{cell.constData(), cell.size()};
        auto known = m_dates.constFind(place);
        if (known == m_dates.cend())
            known = m_dates.insert(place, parseShortDate(cell));
        return *known;
    }

private:
    using Place = std::pair<const QChar *, qsizetype>;
    QHash<Place, QDate> m_dates;
};

// A data row's cell, its number read where the row kept it instead of from the text.
CellKey keyOf(const ResultRow &row, int column, int compareKind, CellDates &dates)
{
    const QString &cell = cellOf(row, column);
    if (compareKind == SearchColumns::CompareNumber) {
        if (const std::optional<double> kept = row.numbers.value(column))
            return {&cell, kept, QDate()};
    } else if (compareKind == SearchColumns::CompareDate) {
        return {&cell, std::nullopt, dates.of(cell)};
    }
    return keyOf(cell, compareKind);
}

int compareKeys(const CellKey &left, const CellKey &right, int compareKind)
{
    if (compareKind == SearchColumns::CompareNumber) {
        if (left.number && right.number)
            return order(*left.number, *right.number);
    } else if (compareKind == SearchColumns::CompareDate) {
        if (left.date.isValid() && right.date.isValid())
            return order(left.date, right.date);
    }
    return compareText(*left.text, *right.text);
}

// A data row with its sort keys and its number of sub-items, which decides whether they compare.
struct KeyedRow {
    CellKey first;
    CellKey second;
    qsizetype index;
    qsizetype subItems;
};

// Moves the rows where the order puts them (the row at order[i] to i), in place: a second list of
// every row would be fresh memory that a session's first list pays for page by page.
void moveIntoOrder(QList<ResultRow> &rows, const QList<qsizetype> &order)
{
    std::vector<bool> placed(static_cast<std::size_t>(order.size()), false);
    for (qsizetype start = 0; start < order.size(); ++start) {
        if (placed[static_cast<std::size_t>(start)])
            continue;
        ResultRow first = std::move(rows[start]);
        qsizetype target = start;
        while (order[target] != start) {
            rows[target] = std::move(rows[order[target]]);
            placed[static_cast<std::size_t>(target)] = true;
            target = order[target];
        }
        rows[target] = std::move(first);
        placed[static_cast<std::size_t>(target)] = true;
    }
}

} // namespace

int listTypeOf(const ResultTable &table)
{
    return table.columns.isEmpty() ? -1 : table.columns.first().tag;
}

int trailingRowCount(const ResultTable &table)
{
    // The builders add their sum rows only below data rows.
    if (table.rows.isEmpty())
        return 0;
    switch (listTypeOf(table)) {
    case 2:
    case 3:
    case 7:
        return table.sumRows ? 2 : 0;
    case 4:
    case 10:
        return 3;
    default:
        return 0;
    }
}

int compareCells(const QString &left, const QString &right, int compareKind)
{
    return compareKeys(keyOf(left, compareKind), keyOf(right, compareKind), compareKind);
}

int keyColumn(const ResultTable &table, const QString &caption)
{
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        if (table.columns[column].caption == caption)
            return static_cast<int>(column);
    }
    return 0;
}

QList<qsizetype> sortRows(ResultTable &table, const SortKeys &keys)
{
    const qsizetype dataRows = std::max<qsizetype>(0, table.rows.size() - trailingRowCount(table));
    QList<qsizetype> formerIndex;
    formerIndex.reserve(dataRows);
    const int listType = listTypeOf(table);
    if (listType < 0 || listType > LastListType) {
        for (qsizetype index = 0; index < dataRows; ++index)
            formerIndex << index;
        return formerIndex;
    }
    const qint8 type = static_cast<qint8>(listType);
    const auto kindOf = [&](int column) { return getCompareType(type, table.columns.value(column).caption); };
    const int firstKind = kindOf(keys.first);
    const int secondKind = kindOf(keys.second);
    const int direction = keys.ascending ? 1 : -1;
    // Each cell is parsed once, not at every comparison.
    std::vector<KeyedRow> keyed;
    CellDates dates;
    keyed.reserve(static_cast<std::size_t>(dataRows));
    for (qsizetype index = 0; index < dataRows; ++index) {
        const ResultRow &row = table.rows[index];
        keyed.push_back({keyOf(row, keys.first, firstKind, dates),
                         keys.second >= 1 ? keyOf(row, keys.second, secondKind, dates) : CellKey(), index,
                         row.subItems.size()});
    }
    const auto less = [&](const KeyedRow &left, const KeyedRow &right) {
        const qsizetype leftItems = left.subItems;
        const qsizetype rightItems = right.subItems;
        int result = 0;
        if (keys.first == 0 || leftItems == rightItems)
            result = compareKeys(left.first, right.first, firstKind);
        if (result == 0 && keys.second >= 1 && leftItems == rightItems)
            result = compareKeys(left.second, right.second, secondKind);
        return direction * result < 0;
    };
    std::stable_sort(keyed.begin(), keyed.end(), less);
    for (const KeyedRow &row : keyed)
        formerIndex << row.index;
    moveIntoOrder(table.rows, formerIndex);
    return formerIndex;
}

} // namespace ResultSorting

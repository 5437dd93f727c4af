#include "reports/ResultSorting.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "reports/SearchColumns.h"

#include <algorithm>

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

QString cellOf(const ResultRow &row, int column)
{
    return column == 0 ? row.caption : row.subItems.value(column - 1);
}

} // namespace

int listTypeOf(const ResultTable &table)
{
    return table.columns.isEmpty() ? -1 : table.columns.first().tag;
}

int trailingRowCount(const ResultTable &table)
{
    switch (listTypeOf(table)) {
    case 2:
    case 3:
    case 7:
        return table.sumRows ? 4 : 0;
    case 4:
    case 10:
        return 3;
    default:
        return 0;
    }
}

int compareCells(const QString &left, const QString &right, int compareKind)
{
    if (compareKind == SearchColumns::CompareNumber) {
        const std::optional<double> a = NumberFormat::parse(left);
        const std::optional<double> b = NumberFormat::parse(right);
        if (a && b)
            return order(*a, *b);
    } else if (compareKind == SearchColumns::CompareDate) {
        const QDate a = parseShortDate(left);
        const QDate b = parseShortDate(right);
        if (a.isValid() && b.isValid())
            return order(a, b);
    }
    return compareText(left, right);
}

int keyColumn(const ResultTable &table, const QString &caption)
{
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        if (table.columns[column].caption == caption)
            return static_cast<int>(column);
    }
    return 0;
}

void sortRows(ResultTable &table, const SortKeys &keys)
{
    const int listType = listTypeOf(table);
    if (listType < 0 || listType > LastListType)
        return;
    const qint8 type = static_cast<qint8>(listType);
    const auto kindOf = [&](int column) { return getCompareType(type, table.columns.value(column).caption); };
    const int firstKind = kindOf(keys.first);
    const int secondKind = kindOf(keys.second);
    const int direction = keys.ascending ? 1 : -1;
    const auto less = [&](const ResultRow &left, const ResultRow &right) {
        int result = 0;
        if (keys.first == 0 || left.subItems.size() == right.subItems.size())
            result = compareCells(cellOf(left, keys.first), cellOf(right, keys.first), firstKind);
        if (result == 0 && keys.second >= 1 && left.subItems.size() == right.subItems.size())
            result = compareCells(cellOf(left, keys.second), cellOf(right, keys.second), secondKind);
        return direction * result < 0;
    };
    const qsizetype dataRows = std::max<qsizetype>(0, table.rows.size() - trailingRowCount(table));
    std::stable_sort(table.rows.begin(), table.rows.begin() + dataRows, less);
}

} // namespace ResultSorting

/*
 * Orders the rows of a result list by one column and remembers a direction for each column used. A
 * click picks the column and turns its direction; the comparison then reads both. Cells compare as
 * text unless a numeric column holds two whole numbers.
 */
#include "masterdata/GuestListSort.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int NameColumn = 0;
constexpr int ZipColumn = 2;
constexpr int IdColumn = 4;

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Narrowing the 64-bit difference to int instead could turn 4294967296 into 0, a false tie.
int sign(qint64 difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

} // namespace

// Just the sign counts: "abc" against "ABD" gives 67 - 68 = -1, and "Ann" sorts before "Anna" by
// length.
int compareText(const QString &first, const QString &second)
{
    const auto fold = [](QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 0x20) : c; };
    const qsizetype length = std::min(first.size(), second.size());
    for (qsizetype i = 0; i < length; ++i) {
        const int difference = fold(first[i]).unicode() - fold(second[i]).unicode();
        if (difference != 0)
            return difference;
    }
    return static_cast<int>(first.size() - second.size());
}

GuestListSort::GuestListSort()
{
    for (int column = 0; column < 4; ++column)
        m_sortOrder[column] = Unsorted;
}

int &GuestListSort::direction(int column)
{
    // try_emplace keeps an existing entry, so a column entered as Unsorted is not reset here.
    return m_sortOrder.try_emplace(column, Ascending).first->second;
}

void GuestListSort::columnClicked(int column)
{
    m_sortColumn = column;
    int &order = direction(column);
    order = (order == Unsorted || order == Descending) ? Ascending : Descending;
}

int GuestListSort::compare(const QStringList &first, const QStringList &second, bool zipAsNumber)
{
    const QString a = first.value(m_sortColumn);
    const QString b = second.value(m_sortColumn);
    int result = 0;
    const std::optional<qint64> numberA = wholeNumber(a);
    const std::optional<qint64> numberB = wholeNumber(b);
    // As numbers 9 sorts before 10, as text after it. An empty cell yields no number and falls
    // back to text.
    if (m_sortColumn != NameColumn && zipAsNumber && (m_sortColumn == ZipColumn || m_sortColumn == IdColumn) &&
        numberA && numberB)
        result = sign(*numberA - *numberB);
    else
        result = compareText(a, b);
    // Equal rows stay equal either way, so the order stays a valid one for the sort.
    return direction(m_sortColumn) == Descending ? -result : result;
}

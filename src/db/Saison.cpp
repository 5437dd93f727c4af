/*
 * Keeps the seasons of a group and does the calendar work on them: sorting, copying into another
 * year and closing gaps. A season belongs to the year its start falls in, and the queries, the
 * copy and normalizeYear all rely on that through getYear. normalizeYear sorts first and then
 * works with list positions, so the order of its steps matters.
 */
#include "db/Saison.h"

#include "platform/CivilTime.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Swaps the fields and leaves both objects where they are. A field added to TSaison must be
// swapped here too, or sorting would leave it behind with the wrong season.
void exchangeContents(TSaison &a, TSaison &b)
{
    std::swap(a.name, b.name);
    std::swap(a.start, b.start);
    std::swap(a.end, b.end);
    std::swap(a.special, b.special);
    std::swap(a.id, b.id);
}

// Midnight of the day and month of the source's date in the year; nothing when that day does not
// exist there.
std::optional<int64_t> sameDayIn(int year, int64_t source)
{
    const QDate day = civilDate(source);
    const QDate moved(year, day.month(), day.day());
    // 29 February 2024 moved to 2023 gives an invalid QDate and ends here, not on a neighbouring
    // day.
    if (!moved.isValid())
        return std::nullopt;
    return civilSecondsOf(moved);
}

} // namespace

int TSaison::getYear() const
{
    return civilDate(start).year();
}

int TSaisonList::addSaison(std::unique_ptr<TSaison> season)
{
    m_items.push_back(std::move(season));
    return getCount() - 1;
}

bool TSaisonList::removeSaison(const TSaison *season)
{
    // Matches by address, not by content. The erase destroys the season, so the caller's pointer
    // dangles after true.
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [season](const auto &item) { return item.get() == season; });
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    return true;
}

void TSaisonList::sortByStart()
{
    const int count = getCount();
    for (int i = 0; i < count; ++i) {
        // j runs over the whole list on purpose: pass 0 brings the latest start to place 0, and
        // each later pass i sorts item i into the places before it. Starts 3, 1, 2 stay so in pass
        // 0, become 1, 3, 2 in pass 1 and 1, 2, 3 in pass 2. With j from i + 1 the same comparison
        // would sort descending.
        for (int j = 0; j < count; ++j) {
            if (m_items[j]->start > m_items[i]->start)
                exchangeContents(*m_items[i], *m_items[j]);
        }
    }
}

bool TSaisonList::existsStartInYear(int year, int64_t start) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto &season) {
        return !season->special && season->start == start && season->getYear() == year;
    });
}

bool TSaisonList::existsNameInYear(const QString &name, int year) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const auto &season) { return season->name == name && season->getYear() == year; });
}

int TSaisonList::countInYear(int year) const
{
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [year](const auto &season) { return season->getYear() == year; }));
}

int TSaisonList::countSpecialInYear(int year) const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [year](const auto &season) {
        return season->special && season->getYear() == year;
    }));
}

bool TSaisonList::copyToYear(const TSaison &source, int year)
{
    const int sourceYear = source.getYear();
    const int endYear = civilDate(source.end).year();
    // A season reaching into the next year (Christmas to Epiphany) keeps reaching into it.
    const int endOffset = endYear > sourceYear ? endYear - sourceYear : 0;
    // A source from 20 December 2023 to 6 January 2024 has endOffset 1, so copied into 2025 it
    // ends on 6 January 2026.
    const std::optional<int64_t> start = sameDayIn(year, source.start);
    const std::optional<int64_t> end = sameDayIn(year + endOffset, source.end);
    // Every check comes before the copy is made, so a refusal leaves the list untouched.
    if (!start || !end)
        return false;
    if (!source.special && existsStartInYear(year, *start))
        return false;
    if (existsNameInYear(source.name, year))
        return false;
    auto copy = std::make_unique<TSaison>(source.name, *start);
    copy->end = *end;
    copy->special = source.special;
    copy->id = 0;
    addSaison(std::move(copy));
    return true;
}

void TSaisonList::normalizeYear(int year)
{
    sortByStart();
    // Positions in the sorted list, ascending; they hold only as long as nothing is added, removed
    // or sorted again.
    std::vector<int> normal;
    for (int i = 0; i < getCount(); ++i) {
        if (!m_items[i]->special && m_items[i]->getYear() == year)
            normal.push_back(i);
    }
    if (normal.empty())
        return;
    m_items[normal.front()]->start = civilSecondsOf(QDate(year, 1, 1));
    for (size_t k = 0; k + 1 < normal.size(); ++k)
        m_items[normal[k]]->end = m_items[normal[k] + 1]->start - 1;
    // A single normal season is front and back at once: the loop does not run and it gets the
    // whole year.
    m_items[normal.back()]->end = civilSecondsOf(QDate(year, 12, 31)) + SecondsPerDay - 1;
}

// The chart's lookups: from a pixel, a date or a name to a cell, a column, a row or a zone.
#include "chart/BelegungsPlanModel.h"

#include "app/WorkstationSettings.h"
#include "chart/IChartAppSource.h"
#include "platform/CivilTime.h"

namespace {

// Gives the first match, or -1 when no name is equal apart from case.
int indexOfIgnoringCase(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// The cells tile the table without gaps from the first cell on, so the cell is found by
// division; the result is the cell a scan of every cell's rectangle would find.
CellIndex BelegungsPlanModel::cellIndexAt(int x, int y) const
{
    if (m_grid.empty() || m_grid.front().empty())
        return {};
    const TRect &first = m_grid.front().front().rect;
    const int dx = x - first.Left;
    const int dy = y - first.Top;
    // Negative offsets must go before the division, which rounds toward zero: with cells of 20
    // pixels a dx of -5 would otherwise land in column 0.
    if (dx < 0 || dy < 0)
        return {};
    // With cells of 20 pixels, dx 45 and dy 19 give column 2, row 0. Points right of or below the
    // table give indexes past its end, which cell() turns into null.
    return {dx / first.width(), dy / first.height()};
}

Grid_t *BelegungsPlanModel::resolveGridRectByRect(int x, int y)
{
    return cell(cellIndexAt(x, y));
}

void BelegungsPlanModel::resolveGridRectByRect(int x, int y, Grid_t &record) const
{
    if (const Grid_t *found = cell(cellIndexAt(x, y)))
        record = *found;
}

// Matches only the exact start of a visible day; a value with a time of day gives -1. For those,
// resolveXIdxByDate compares whole days.
int BelegungsPlanModel::resolveXIdxByUnixTime(int64_t seconds) const
{
    for (int c = 0; c < m_dates.getCount(); ++c) {
        if (civilDayStart(*m_dates.getItem(c)) == seconds)
            return c;
    }
    return -1;
}

int BelegungsPlanModel::resolveXIdxByDate(int64_t date) const
{
    const QDate day = civilDate(date);
    for (int c = 0; c < m_dates.getCount(); ++c) {
        if (civilDate(*m_dates.getItem(c)) == day)
            return c;
    }
    return -1;
}

int BelegungsPlanModel::resolveDay(int column) const
{
    const int64_t *date = m_dates.getItem(column);
    if (!date)
        return 0;
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1, Monday 2 and
    // Saturday 7.
    return civilDate(*date).dayOfWeek() % 7 + 1;
}

// The comparison is case-sensitive, unlike the search in the group lists below, and the first of
// several equal names wins.
int BelegungsPlanModel::resolveYIdxByAppName(const QString &name) const
{
    for (int r = 0; r < m_appartements.getCount(); ++r) {
        if (*m_appartements.getItem(r) == name)
            return r;
    }
    return -1;
}

int BelegungsPlanModel::resolveYIdxFromAppListByAppName(const QString &name) const
{
    // A group number out of range is read as group 0 without correcting m_appGroup, which
    // selectedGroup() does.
    const int group = m_appGroup >= 0 && m_appGroup < m_apps.groupCount() ? m_appGroup : 0;
    const int index = indexOfIgnoringCase(m_apps.appList(group), name);
    if (index >= 0)
        return index;
    // With group 0 selected this repeats the search that just failed, so the result is then -1 and
    // not -2.
    return indexOfIgnoringCase(m_apps.appList(0), name) >= 0 ? -2 : -1;
}

QString BelegungsPlanModel::resolveAppNameByYCoord(int y) const
{
    const ChartGeometry layout = geometry();
    const int row = (y - layout.getFullHeaderHeight()) / m_cellRect.height();
    if (const QString *name = m_appartements.getItem(row))
        return *name;
    // Callers get the text "-1", not an empty string, when no row lies at y.
    return QStringLiteral("-1");
}

ChartGeometry::Zone BelegungsPlanModel::resolveCoordBlockType(int x, int y) const
{
    if (!hasBitmap())
        return ChartGeometry::Outside;
    return geometry().resolveCoordBlockType(x, y);
}

bool BelegungsPlanModel::isBookingType(const Grid_t *cell)
{
    // The range test relies on the order of the CellImage values: whatever stands between Booking
    // and Block counts as a booking. A null cell does not.
    return cell && cell->firstImage >= CellImage::Booking && cell->firstImage <= CellImage::Block;
}

QString BelegungsPlanModel::holidayName(int column) const
{
    const int64_t *date = m_dates.getItem(column);
    if (!date || !m_settings.showHolidays)
        return {};
    return m_holidayCalendar.nameOn(civilDate(*date));
}

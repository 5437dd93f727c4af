// The outlines over the finished picture: the selection records and the locked periods. Nothing
// here touches the database; the locks are the ones the last read kept.
#include "chart/BelegungsPlanModel.h"

#include "chart/IChartInteraction.h"
#include "platform/CivilTime.h"

namespace {

int64_t midnightOf(const CDates &dates, int column)
{
    return civilDayStart(*dates.getItem(column));
}

} // namespace

bool BelegungsPlanModel::hasDayColumns() const
{
    return m_columnCount > 0 && m_rowCount > 0 && m_dates.getCount() >= m_columnCount &&
           static_cast<int>(m_grid.size()) >= m_columnCount;
}

int BelegungsPlanModel::daysLeft() const
{
    return m_grid.front().front().rect.Left;
}

int BelegungsPlanModel::daysRight() const
{
    return m_grid[static_cast<size_t>(m_columnCount - 1)].front().rect.Right;
}

// Left and right edge of a period on the day columns; an edge without a visible day is placed as
// far off the columns as its day lies, so the cut makes it a vertical edge on the border.
std::pair<int, int> BelegungsPlanModel::periodEdges(int64_t start, int64_t end) const
{
    const int w = m_cellRect.width();
    const int64_t first = midnightOf(m_dates, 0);
    const int limit = m_columnCount + 2;
    const int left = daysLeft() + w * ChartOutline::dayOffset(start, first, limit);
    const int right = daysLeft() + w * (ChartOutline::dayOffset(end, first, limit) + 1);
    return {left, right};
}

void BelegungsPlanModel::completeActiveRects()
{
    if (!hasDayColumns())
        return;
    const int w = m_cellRect.width();
    const int h = m_cellRect.height();
    for (size_t i = 0; i < m_state.borderRects.size(); ++i) {
        sBorderRect_t &record = m_state.borderRects[i];
        if (!record.placed && m_state.activeBookingId != -1 && m_state.activeBookingId != -8)
            placeOnBooking(record);
        const bool current = static_cast<int>(i) == m_state.activeRectIndex;
        if (current && (record.markOnly || m_interaction->checkMove(record.rect))) {
            record.placed = 1;
            const OutlinePolygon polygon =
                ChartOutline::polygonOf(record.rect.Left, record.rect.Top, record.rect.Right, w, h);
            std::copy(polygon.begin(), polygon.end(), record.points.begin());
        }
        OutlinePolygon points{record.points[0], record.points[1], record.points[2], record.points[3]};
        ChartOutline::cutToDays(points, daysLeft(), daysRight());
        std::copy(points.begin(), points.end(), record.points.begin());
    }
}

// The rectangle from the active booking's dates and row; unchanged when the booking is not loaded
// or its row is not visible.
void BelegungsPlanModel::placeOnBooking(sBorderRect_t &record) const
{
    const auto booking = m_bookingDates.find(m_state.activeBookingId);
    if (booking == m_bookingDates.end())
        return;
    const int row = resolveYIdxByAppName(booking->second.appName);
    if (row < 0 || row >= m_rowCount)
        return;
    const auto [left, right] = periodEdges(booking->second.startDate, booking->second.endDate);
    record.rect.Top = m_grid.front()[static_cast<size_t>(row)].rect.Top;
    record.rect.Left = left;
    record.rect.Right = right;
}

bool BelegungsPlanModel::outlineShown(const sBorderRect_t &record) const
{
    const QPoint &p0 = record.points[0];
    const QPoint &p1 = record.points[1];
    const bool notEmpty = m_state.activeBookingId == -8 ? p0.x() != p1.x() : p0.x() < p1.x();
    const int top = geometry().getFullHeaderHeight();
    return notEmpty && record.points[2].y() >= top && p0.y() <= top + m_cellRect.height() * m_rowCount;
}

std::vector<OutlinePolygon> BelegungsPlanModel::lockOutlines() const
{
    std::vector<OutlinePolygon> outlines;
    if (!hasDayColumns())
        return outlines;
    for (const PeriodLock &lock : m_locks) {
        const auto found = m_visibleObjectRows.find(lock.rentObject);
        if (found == m_visibleObjectRows.end())
            continue;
        const int row = found->second;
        if (row < 0 || row >= m_rowCount)
            continue;
        const auto [left, right] = periodEdges(lock.start, lock.end);
        const int top = m_grid.front()[static_cast<size_t>(row)].rect.Top;
        OutlinePolygon polygon = ChartOutline::polygonOf(left, top, right, m_cellRect.width(), m_cellRect.height());
        ChartOutline::cutToDays(polygon, daysLeft(), daysRight());
        outlines.push_back(polygon);
    }
    return outlines;
}

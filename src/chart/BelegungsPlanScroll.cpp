// Scrolling through days and rows, and the selection records that follow it.
#include "chart/BelegungsPlanModel.h"

#include "chart/IChartHost.h"
#include "chart/IChartInteraction.h"
#include "platform/CivilTime.h"

// Rebuilds the four corners of every record from its rect, so a shift made to the points alone is
// lost here. With Left 100, Right 220, Top 40 and a cell of 30 by 20 they become (100,60),
// (190,60), (220,40) and (130,40): both sides lean right by one cell width. Bottom is not read.
void BelegungsPlanModel::reCalcActiveRect()
{
    const int w = m_cellRect.width();
    const int h = m_cellRect.height();
    for (sBorderRect_t &record : m_state.borderRects) {
        const TRect &r = record.rect;
        record.points[0] = QPoint(r.Left, r.Top + h);
        record.points[1] = QPoint(r.Right - w, r.Top + h);
        record.points[2] = QPoint(r.Right, r.Top);
        record.points[3] = QPoint(r.Left + w, r.Top);
    }
}

void BelegungsPlanModel::shiftRecordsX(int dx)
{
    for (sBorderRect_t &record : m_state.borderRects) {
        record.rect.Left += dx;
        record.rect.Right += dx;
        for (int p = 0; p < 4; ++p)
            record.points[static_cast<size_t>(p)].rx() += dx;
    }
}

// A positive n moves to later days and shifts records to the left. What follows the days depends
// on the drag state, tested in this order: resizing, moved booking, new range, plain selection.
void BelegungsPlanModel::ScrollX(int n)
{
    const int dx = -n * m_cellRect.width();
    m_workDate += n * SecondsPerDay;
    sBorderRect_t *current = m_state.currentRect();
    if (m_state.resizing) {
        if (current && !m_interaction->checkMove(current->rect)) {
            for (int p = 0; p < 4; ++p)
                current->points[static_cast<size_t>(p)].rx() += dx;
            // Keeps the cell on the same day: after n = 1, column 5 has become column 4.
            m_state.lastDragCell.column -= n;
            if (m_state.resizeArrival)
                current->rect.Left += dx;
            else if (m_state.resizeDeparture)
                current->rect.Right += dx;
            reCalcActiveRect();
        }
    } else if (m_state.activeBookingId > -1) {
        // While checkMove returns true, the outline keeps its place on screen and the days pass
        // beneath it.
        if (current && !m_interaction->checkMove(current->rect))
            scrollMovedRecord(n, dx);
    } else if (m_state.newRangeDrag) {
        // Only the right side moves here; AutoScroller shifts the left side and rect.Left after
        // this call.
        if (current && !m_interaction->checkCollisionScroll(current->rect)) {
            current->points[1].rx() += dx;
            current->points[2].rx() += dx;
        }
    } else {
        shiftRecordsX(dx);
        reCalcActiveRect();
    }
    if (m_host)
        m_host->updateMonthButtons(m_firstMonth);
    setRedrawFull(true);
}

// A moved booking whose range is blocked: its polygon steps towards the scroll one side at a
// time, so the outline shrinks against the edge instead of jumping over other bookings.
void BelegungsPlanModel::scrollMovedRecord(int n, int dx)
{
    // The caller must have checked that a current record exists. Only the points change, so a
    // later reCalcActiveRect would undo the stepping.
    sBorderRect_t &record = *m_state.currentRect();
    auto &p = record.points;
    if (record.stepCount > 0) {
        --record.stepCount;
        const size_t first = record.stepAtEnd ? 1 : 0;
        const size_t second = record.stepAtEnd ? 2 : 3;
        p[first].rx() += dx;
        p[second].rx() += dx;
        return;
    }
    const ChartGeometry layout = geometry();
    const int w = m_cellRect.width();
    const int cellsLeft = layout.cellLeft(0);
    const int cellsRight = layout.cellLeft(m_columnCount);
    // A side made vertical by an earlier step gets its slant back once it lies within the cells.
    if (p[0].x() >= cellsLeft && p[0].x() == p[3].x())
        p[3].setX(p[0].x() + w);
    else if (cellsRight >= p[2].x() && p[1].x() == p[2].x())
        p[1].setX(p[2].x() - w);
    // Equal bottom corners mean one cell is left, for example x values 100, 100, 130, 130. Then n
    // = 1 pulls corner 2 to 100, and a negative n pulls corner 3 to 100.
    if (p[0].x() != p[1].x()) {
        for (size_t i = 0; i < 4; ++i)
            p[i].rx() += dx;
    } else if (n > 0) {
        p[2].setX(p[1].x());
    } else {
        p[3].setX(p[0].x());
    }
}

void BelegungsPlanModel::ScrollY(int n)
{
    const int dy = -n * m_cellRect.height();
    for (sBorderRect_t &record : m_state.borderRects) {
        record.rect.Top += dy;
        record.rect.Bottom += dy;
        for (size_t p = 0; p < 4; ++p)
            record.points[p].ry() += dy;
    }
    reCalcActiveRect();
    setRedrawFull(true);
}

void BelegungsPlanModel::AutoScroller(int x, int y)
{
    const Grid_t *found = resolveGridRectByRect(x, y);
    if (!found)
        return;
    const bool back = found->column == 0;
    ScrollX(back ? -1 : 1);
    // Same sign as dx in ScrollX, so what is shifted below travels with the days.
    const int w = back ? m_cellRect.width() : -m_cellRect.width();
    sBorderRect_t *current = m_state.currentRect();
    // ScrollX handles only the dragged edge; the opposite edge stands on a fixed day and has to
    // follow the scroll here.
    if (m_state.resizeArrival) {
        if (current)
            current->rect.Right += w;
        reCalcActiveRect();
    } else if (m_state.resizeDeparture) {
        if (current)
            current->rect.Left += w;
        reCalcActiveRect();
    } else if (m_state.searching) {
        m_state.searchStartColumn += back ? 1 : -1;
    } else if (m_state.newRangeDrag && current) {
        current->points[0].rx() += w;
        current->points[3].rx() += w;
        current->rect.Left += w;
    }
}

// Shifts by whole days: going from day 100 to day 103 with cells 30 wide moves the records by -90.
// The old day must be read before m_workDate is overwritten.
void BelegungsPlanModel::setWorkDate(int64_t date)
{
    const int64_t oldDay = m_workDate / SecondsPerDay;
    const int64_t newDay = date / SecondsPerDay;
    shiftRecordsX(static_cast<int>(oldDay - newDay) * m_cellRect.width());
    m_workDate = date;
    reCalcActiveRect();
    setRedrawFull(true);
}

void BelegungsPlanModel::setActiveRect(int bookingId)
{
    m_state.borderRects.clear();
    // Reset together with the list, so that the index refers to the single record added below.
    m_state.activeRectIndex = 0;
    m_state.activeBookingId = bookingId;
    sBorderRect_t record;
    record.markOnly = 1;
    m_state.borderRects.push_back(record);
    m_state.newRangeDrag = false;
    m_state.dragStartCell = {};
    setRedrawFull(false);
}

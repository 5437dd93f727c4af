// The press on the chart: a right press opens the popup menu for its place, a left press starts
// a drag (a new range, a move, a resize or a Ctrl selection) unless another session edits the
// booking, and in search mode a press on the day header starts the search period.
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/LockHolder.h"
#include "net/NetControl.h"

namespace {

constexpr int SearchMode = 5;
constexpr int NewRangeId = -8;

} // namespace

void BelegungsPlanInteraction::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    m_pointer = QPoint(x, y);
    ChartInteractionState &state = m_model.state();
    // The popup commands find their cell from here.
    state.mouseDownX = x;
    state.mouseDownY = y;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (button == Qt::RightButton) {
        if (m_popupOpener)
            m_popupOpener(x, y);
    } else if (button == Qt::LeftButton && !state.newRangeDrag && m_model.GetBookingType() != SearchMode) {
        pressLeft(ctrl, x, y);
    } else {
        pressDayHeader(ctrl, x, y);
    }
}

void BelegungsPlanInteraction::pressLeft(bool ctrl, int x, int y)
{
    const Grid_t cell = cellAt(x, y);
    if (!isReal(&cell))
        return;
    ChartInteractionState &state = m_model.state();
    const PressClass press = classifyPress(cell, ctrl, x, y);
    if (press.drag != PressDrag::None)
        state.activeBookingId = press.bookingId;
    if (state.activeBookingId > 0 && bookingHeldElsewhere()) {
        m_model.setRedrawFull(false);
        return;
    }
    if (press.drag != PressDrag::None)
        startDrag(press.drag, cell);
    state.lastDragCell = cell;
    m_model.setRedrawFull(false);
}

BelegungsPlanInteraction::PressClass BelegungsPlanInteraction::classifyPress(const Grid_t &cell, bool ctrl, int x,
                                                                             int y) const
{
    const ChartInteractionState &state = m_model.state();
    const int first = cell.firstBookingId;
    if (!BelegungsPlanModel::isBookingType(&cell)) {
        if (!ctrl && state.activeRectIndex <= 0)
            return {PressDrag::NewRange, NewRangeId};
        return {};
    }
    const bool onFirstHandle = state.firstResizeRect.contains(x, y);
    const bool onSecondHandle = state.secondResizeRect.contains(x, y);
    if (!cell.arrival && !cell.departure) {
        if (state.activeBookingId == -1 && state.lastDragCell.row == -1)
            return {ctrl ? PressDrag::Selection : PressDrag::Move, first};
        return {};
    }
    if (cell.arrival && cell.departure) {
        // The left half belongs to the departing booking, the right half to the arriving one.
        if (ctrl)
            return {PressDrag::Selection, first};
        if (onFirstHandle)
            return {PressDrag::ResizeEnd, first};
        if (onSecondHandle)
            return {PressDrag::ResizeStart, cell.secondBookingId};
        return {};
    }
    if (ctrl)
        return {PressDrag::Selection, first};
    if (onFirstHandle)
        return {PressDrag::ResizeStart, first};
    if (onSecondHandle)
        return {PressDrag::ResizeEnd, first};
    if (state.activeBookingId < 0)
        return {PressDrag::NewRange, NewRangeId};
    return {};
}

bool BelegungsPlanInteraction::bookingHeldElsewhere()
{
    if (!m_net || !m_sql || !m_dictionary)
        return false;
    ChartInteractionState &state = m_model.state();
    const auto found = m_model.bookingDates().find(state.activeBookingId);
    const sBookingDates_t booking = found == m_model.bookingDates().end() ? sBookingDates_t{} : found->second;
    const QString holder = m_net->getPeriodLockHolder(booking.startDate, booking.endDate, booking.rentObjectId);
    if (holder.isEmpty())
        return false;
    // A lock left by a session that is gone names nobody and holds nobody up.
    const std::optional<QString> session = LockHolder::sessionName(*m_sql, *m_dictionary, holder);
    if (!session || session->isEmpty())
        return false;
    LockHolder::tellBookingHeld(*session);
    resetDrag();
    state.borderRects.clear();
    state.activeRectIndex = 0;
    return true;
}

// The record takes the place of the current one, so a go-to-booking marking there is replaced;
// only where no such record exists yet (the next Ctrl selection) is one appended.
void BelegungsPlanInteraction::startDrag(PressDrag drag, const Grid_t &cell)
{
    ChartInteractionState &state = m_model.state();
    sBorderRect_t record;
    record.points.fill(QPoint(-1, -1));
    record.rect = drag == PressDrag::NewRange ? cell.rect : TRect{-1, 0, -1, -1};
    if (state.activeRectIndex >= 0 && state.activeRectIndex < static_cast<int>(state.borderRects.size())) {
        state.borderRects[static_cast<size_t>(state.activeRectIndex)] = record;
    } else {
        state.borderRects.push_back(record);
        state.activeRectIndex = static_cast<int>(state.borderRects.size()) - 1;
    }
    state.dragStartCell = {cell.column, cell.row};
    state.newRangeDrag = drag == PressDrag::NewRange;
    if (drag == PressDrag::ResizeStart || drag == PressDrag::ResizeEnd) {
        state.resizing = true;
        state.resizeArrival = drag == PressDrag::ResizeStart;
        state.resizeDeparture = drag == PressDrag::ResizeEnd;
    }
}

void BelegungsPlanInteraction::pressDayHeader(bool ctrl, int x, int y)
{
    ChartInteractionState &state = m_model.state();
    if (ctrl || m_model.GetBookingType() != SearchMode || state.searching ||
        m_model.resolveCoordBlockType(x, y) != ChartGeometry::Day || m_model.cellRect().width() <= 0)
        return;
    const int column = (x - m_model.geometry().getAppNameWidth()) / m_model.cellRect().width();
    state.searchStartColumn = column;
    state.searchEndColumn = column;
    state.searching = true;
}

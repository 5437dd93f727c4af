// Pointer tracking on the chart: cursor, hovered day and row, hints, resize handles, auto-scroll
// at the edges and the dispatch of each step of a running drag.
#include "chart/BelegungsPlanInteraction.h"

#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/IChartHost.h"

#include <QTimer>

namespace {

// The GetBookingType value under which a left drag over free cells marks days for a search; in
// other modes such a drag marks nothing.
constexpr int SearchMode = 5;

} // namespace

// The model, settings and timer are kept by reference, so all three must outlive this object.
BelegungsPlanInteraction::BelegungsPlanInteraction(BelegungsPlanModel &model, const WorkstationSettings &settings,
                                                   IChartHost *host, QTimer &autoScrollTimer)
    : m_model(model), m_settings(settings), m_host(host), m_autoScrollTimer(autoScrollTimer)
{
}

Grid_t BelegungsPlanInteraction::cellAt(int x, int y) const
{
    Grid_t cell;
    // Set before the lookup, so a point that hits no cell leaves it standing and isReal rejects
    // the copy.
    cell.kind = 255;
    m_model.resolveGridRectByRect(x, y, cell);
    return cell;
}

bool BelegungsPlanInteraction::isReal(const Grid_t *cell)
{
    return cell && cell->column != -1 && cell->row != -1 && cell->kind != 255;
}

void BelegungsPlanInteraction::setDatabase(KxSQL *sql, const DBAdapter *dictionary)
{
    m_sql = sql;
    m_dictionary = dictionary;
}

void BelegungsPlanInteraction::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y)
{
    // Stored before the dispatch because drawResizeRects tests this point, not its own arguments,
    // against the handles.
    m_pointer = QPoint(x, y);
    ChartInteractionState &state = m_model.state();
    // The shape for names and cells; the day header and the resize handles overwrite it below, and
    // the sink gets the final shape once at the end.
    m_cursor = Qt::PointingHandCursor;
    switch (m_model.resolveCoordBlockType(x, y)) {
    case ChartGeometry::Outside:
    case ChartGeometry::Corner:
    case ChartGeometry::MonthYear:
    case ChartGeometry::Week:
        state.mouseOverColumn = -1;
        state.mouseOverRow = -1;
        m_cursor = Qt::ArrowCursor;
        break;
    case ChartGeometry::Names:
        hoverNames(x, y);
        break;
    case ChartGeometry::Day:
        hoverDayHeader(x, y, buttons);
        break;
    case ChartGeometry::Cells:
        hoverCells(x, y, buttons, modifiers);
        break;
    }
    if (m_cursorSink)
        m_cursorSink(m_cursor);
}

// Only the left button can commit something, but the release of any button ends the drag.
void BelegungsPlanInteraction::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    m_pointer = QPoint(x, y);
    if (button == Qt::LeftButton)
        releaseLeft(modifiers, x, y);
    // Must come last: the commit reads the active booking id and the search columns that this
    // clears.
    resetDrag();
}

// The five outcomes, tried in this order: a new range, a moved or resized booking, a search
// marking, a Ctrl-click stepping the selection on, a plain click clearing it.
void BelegungsPlanInteraction::releaseLeft(Qt::KeyboardModifiers modifiers, int x, int y)
{
    // With the timer stopped the commits' checks let ranges touch on a changeover day.
    m_autoScrollTimer.stop();
    ChartInteractionState &state = m_model.state();
    const Grid_t cell = cellAt(x, y);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const sBorderRect_t *record = state.currentRect();
    if (state.newRangeDrag && state.activeBookingId == -8 && !ctrl && record && record->placed) {
        // False means the range was a single day and nothing was done, so that day's price is
        // shown as a hint instead.
        if (!addBooking())
            m_model.showBookingHint(x, y, true);
        return;
    }
    // The drawn outline must run from left to right and the rectangle must have a width; otherwise
    // the release falls through to the cases below.
    if (state.activeBookingId != -1 && record && record->changed && !record->markOnly &&
        record->points[0].x() < record->points[1].x() && record->rect.Left != record->rect.Right) {
        // The overload without a cell stores the change; the one taking a cell is a drag step.
        updateBooking();
        return;
    }
    if (state.searching && !ctrl) {
        // A marking from column 4 to 9 searches; one that starts and ends in column 4 opens
        // nothing, and the selection stays as it is.
        if (state.searchStartColumn != state.searchEndColumn && state.searchStartColumn != -1 &&
            state.searchEndColumn != -1)
            doSearch();
        return;
    }
    if (ctrl) {
        // The index may end one past the last outline: with two outlines it goes from 0 to 1 to 2
        // and then stays there.
        if (isReal(&cell) && BelegungsPlanModel::isBookingType(&cell) &&
            state.activeRectIndex < static_cast<int>(state.borderRects.size()))
            ++state.activeRectIndex;
        return;
    }
    // Back to 0 because the drag steps return at once while the index is 1 or more.
    state.activeRectIndex = 0;
    state.borderRects.clear();
    m_model.setRedrawFull(false);
}

// Leaves the outlines and activeRectIndex alone, so a selection outlives the release that made it.
void BelegungsPlanInteraction::resetDrag()
{
    ChartInteractionState &state = m_model.state();
    state.searchStartColumn = -1;
    state.searchEndColumn = -1;
    state.searching = false;
    state.activeBookingId = -1;
    state.dragStartCell = {};
    state.collisionColumn = -1;
    state.collisionLeft = false;
    state.collisionRight = false;
    state.collisionScrollBack = false;
    state.collisionScrollForward = false;
    state.lastDragCell.column = -1;
    state.lastDragCell.row = -1;
    state.lastDragCell.rect = {};
    state.resizing = false;
    state.resizeArrival = false;
    state.resizeDeparture = false;
    state.newRangeDrag = false;
    if (m_host)
        m_host->releaseDayButtons();
}

void BelegungsPlanInteraction::hoverNames(int x, int y)
{
    m_model.state().mouseOverColumn = -1;
    if (m_settings.showInformation)
        m_model.showAppHint(x, y);
    hoverRowAt(y);
}

void BelegungsPlanInteraction::hoverDayHeader(int x, int y, Qt::MouseButtons buttons)
{
    ChartInteractionState &state = m_model.state();
    state.mouseOverRow = -1;
    m_cursor = m_model.GetBookingType() == SearchMode ? Qt::PointingHandCursor : Qt::ArrowCursor;
    const ChartGeometry layout = m_model.geometry();
    // The header has no grid cells, so the column is looked up at half the height of the first
    // row: with a 60 pixel header and 20 pixel rows, at y 70.
    if (const Grid_t *cell =
            m_model.resolveGridRectByRect(x, layout.getFullHeaderHeight() + m_model.cellRect().height() / 2))
        hoverColumn(cell->column);
    if ((buttons & Qt::LeftButton) && state.searching) {
        // Whole cell widths right of the names: x 175 with names 100 wide and cells 20 wide gives
        // 75 / 20 = column 3.
        state.searchEndColumn = (x - layout.getAppNameWidth()) / m_model.cellRect().width();
        m_model.setRedrawFull(false);
    }
    m_model.showHolidayHint(x, y);
}

// The day header is redrawn only when the framed day changes.
void BelegungsPlanInteraction::hoverColumn(int column)
{
    if (column == m_model.state().mouseOverColumn)
        return;
    m_model.state().mouseOverColumn = column;
    m_model.setRedrawFull(false);
}

// The names are redrawn only when the framed rental object changes.
void BelegungsPlanInteraction::hoverRowAt(int y)
{
    // The row is found through its name, so where two rows share a name the first one is framed.
    const int row = m_model.resolveYIdxByAppName(m_model.resolveAppNameByYCoord(y));
    if (row == m_model.state().mouseOverRow)
        return;
    m_model.state().mouseOverRow = row;
    m_model.setRedrawFull(false);
}

void BelegungsPlanInteraction::hoverCells(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    Grid_t cell = cellAt(x, y);
    hoverColumn(cell.column);
    hoverRowAt(y);
    if (buttons & Qt::LeftButton) {
        // Resting on the first or last visible day scrolls the chart under the drag.
        if (cell.column >= 0 && (cell.column == 0 || cell.column == m_model.columnCount() - 1)) {
            // Starting a running QTimer restarts its interval, so each small pointer move at the
            // edge would put off the scroll.
            if (!m_autoScrollTimer.isActive())
                m_autoScrollTimer.start();
            // No drag step is taken on an edge day here.
            return;
        }
        m_autoScrollTimer.stop();
        dragStep(cell, modifiers);
        return;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    // With Ctrl held the cell gets no handles, only its hint.
    if ((cell.arrival || cell.departure) && !ctrl) {
        drawResizeRects(&cell);
        if (m_settings.showInformation)
            m_model.showBookingHint(x, y, false);
    } else if (m_settings.showInformation) {
        m_model.showBookingHint(x, y, false);
    } else if (m_host) {
        m_host->setHintText(QString());
    }
}

// The first matching drag kind takes the step: new range, resize, move, then search. Ctrl passes
// over the resize, so an active booking is then moved instead.
void BelegungsPlanInteraction::dragStep(Grid_t &cell, Qt::KeyboardModifiers modifiers)
{
    ChartInteractionState &state = m_model.state();
    const sBorderRect_t *record = state.currentRect();
    // A record whose Top is -1 is not on a row yet, and the three outline drags skip their step
    // for it.
    const bool placedOnRow = record && record->rect.Top != -1;
    if (state.newRangeDrag) {
        if (placedOnRow)
            updateBooking(&cell);
    } else if (state.resizing && !(modifiers & Qt::ControlModifier)) {
        if (placedOnRow)
            resizeBooking(&cell);
    } else if (state.activeBookingId != -1) {
        if (placedOnRow)
            moveBooking(&cell);
    } else if (state.searching) {
        if (isReal(&cell)) {
            state.searchEndColumn = cell.column;
            m_model.setRedrawFull(false);
        }
    } else if (m_model.GetBookingType() == SearchMode && isReal(&cell)) {
        // The marking opens with both ends on the same day; only a later step to another column
        // makes it wide enough to search on release.
        state.searching = true;
        state.searchStartColumn = cell.column;
        state.searchEndColumn = cell.column;
        m_model.setRedrawFull(false);
    }
}

// The handles cover the half of the cell the stay occupies. For a cell from 100 to 120, a
// departure alone gets 100 to 110 and an arrival alone 110 to 120.
void BelegungsPlanInteraction::drawResizeRects(Grid_t *cell)
{
    if (!isReal(cell))
        return;
    ChartInteractionState &state = m_model.state();
    const TRect &r = cell->rect;
    const int half = m_model.cellRect().width() / 2;
    if (cell->arrival && cell->departure) {
        // On a changeover day the first rectangle is the left half and the second the right,
        // whereas for an arrival alone the first one lies on the right.
        state.firstResizeRect = {r.Left, r.Top, r.Left + half, r.Bottom};
        state.secondResizeRect = {r.Right - half, r.Top, r.Right, r.Bottom};
    } else if (cell->departure) {
        state.secondResizeRect = {r.Left, r.Top, r.Right - half, r.Bottom};
    } else if (cell->arrival) {
        state.firstResizeRect = {r.Left + half, r.Top, r.Right, r.Bottom};
    }
    const bool onHandle = state.firstResizeRect.contains(m_pointer.x(), m_pointer.y()) ||
                          state.secondResizeRect.contains(m_pointer.x(), m_pointer.y());
    // Beside the handle the arrow replaces the hand that MouseMove preset.
    m_cursor = onHandle ? Qt::SizeHorCursor : Qt::ArrowCursor;
}

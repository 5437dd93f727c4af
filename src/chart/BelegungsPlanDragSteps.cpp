// One pointer step of a running drag: the new range's right edge, a booking's dragged end, or the
// whole booking follow the pointer's cell. Nothing is stored; the release commits.
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"

bool BelegungsPlanInteraction::updateBooking(Grid_t *cell)
{
    ChartInteractionState &state = m_model.state();
    if (state.activeRectIndex >= 1)
        return true;
    sBorderRect_t *record = state.currentRect();
    if (!isReal(cell) || !record)
        return false;
    TRect &rect = record->rect;
    const int lastDrawnDay = record->points[1].x();
    const int shift = (cell->column - state.lastDragCell.column) * m_model.cellRect().width();
    bool taken = false;
    if (shift != 0) {
        rect.Right += shift;
        taken = checkCollision(rect);
        if (!taken) {
            rect.Right -= shift;
            // Into an occupied period the rectangle still follows the pointer; the outline drawn
            // keeps the last free extent, and the release checks the rectangle.
            const bool beyondDrawn = shift > 0 ? lastDrawnDay < cell->rect.Left : lastDrawnDay > cell->rect.Left;
            if (beyondDrawn) {
                rect.Right = cell->rect.Right;
                taken = true;
            }
        }
    }
    if (taken) {
        takeCell(*cell);
        m_model.setRedrawFull(false);
    }
    return taken;
}

bool BelegungsPlanInteraction::resizeBooking(Grid_t *cell)
{
    ChartInteractionState &state = m_model.state();
    if (state.activeRectIndex >= 1)
        return true;
    sBorderRect_t *record = state.currentRect();
    if (!isReal(cell) || !record)
        return false;
    int &edge = state.resizeDeparture ? record->rect.Right : record->rect.Left;
    const int shift = (cell->column - state.lastDragCell.column) * m_model.cellRect().width();
    bool taken = false;
    if (shift != 0) {
        edge += shift;
        taken = checkMove(record->rect);
        if (!taken)
            edge -= shift;
    }
    if (!taken) {
        m_model.reCalcActiveRect();
        return false;
    }
    takeCell(*cell);
    record->changed = 1;
    m_model.setRedrawFull(false);
    return true;
}

bool BelegungsPlanInteraction::moveBooking(Grid_t *cell)
{
    ChartInteractionState &state = m_model.state();
    if (state.activeRectIndex >= 1)
        return true;
    sBorderRect_t *record = state.currentRect();
    if (!isReal(cell) || !record || record->markOnly)
        return false;
    if (!record->placed && !moveMayProceed())
        return false;
    bool moved = false;
    const int shift = (cell->column - state.lastDragCell.column) * m_model.cellRect().width();
    if (shift != 0) {
        record->rect.Left += shift;
        record->rect.Right += shift;
        record->changed = 1;
        moved = true;
    }
    if (cell->rect.Top != record->rect.Top) {
        // Top 0: the outline had not been placed on its booking yet.
        if (record->rect.Top != 0)
            record->changed = 1;
        record->rect.Top = cell->rect.Top;
        moved = true;
    }
    if (moved)
        takeCell(*cell);
    m_model.setRedrawFull(false);
    return true;
}

// The first step of a move probes the booking's period: a lock of any session ends the drag.
// The probe's own lock is given back at once; the commit locks again.
bool BelegungsPlanInteraction::moveMayProceed()
{
    if (!m_net)
        return true;
    ChartInteractionState &state = m_model.state();
    const auto found = m_model.bookingDates().find(state.activeBookingId);
    const sBookingDates_t booking = found == m_model.bookingDates().end() ? sBookingDates_t{} : found->second;
    if (m_net->isPeriodLocked(booking.startDate, booking.endDate, booking.rentObjectId)) {
        state.activeBookingId = -1;
        state.borderRects.clear();
        DialogService::instance().messageBox(MessageKind::Plain,
                                             QStringLiteral("Buchung wird von anderem Brelvo benutzt!"),
                                             buttonBit(MessageButton::Ok));
        return false;
    }
    if (!m_net->lockPeriod(booking.startDate, booking.endDate, booking.rentObjectId))
        return false;
    m_model.setRedrawFull(false);
    m_net->unlockPeriod(booking.startDate, booking.endDate, booking.rentObjectId);
    return true;
}

// The commit of a new range dragged over free days, and the free-object search of a marking.
#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/FreeObjectsSearch.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"

#include <QScopeGuard>
#include <utility>

namespace {

// Turns a finished drag into a period lock and the matching dialog. addBooking empties the
// selection records, maps the outline to days and a rent object, locks that period, and only then
// lets openRangeDialog choose a dialog by booking type. The lock lasts until addBooking returns,
// so it covers the whole dialog call. doSearch is separate: it takes its days from the marked
// columns and locks nothing.
constexpr int BookingMode = 1;
constexpr int ReservationMode = 2;
constexpr int AllotmentMode = 3;
constexpr int BlockMode = 4;

const QString RedrawEvent = QStringLiteral("BPLANREDRAW");

} // namespace

int BelegungsPlanInteraction::outlineRow(const TRect &outline) const
{
    if (m_model.grid().empty() || m_model.grid().front().empty())
        return -1;
    // Probes two pixels below the outline's top edge at the left of the first column, so the row
    // depends only on the outline's height in the chart.
    return cellAt(m_model.grid().front().front().rect.Left, outline.Top + 2).row;
}

int64_t BelegungsPlanInteraction::dayOfColumn(int k) const
{
    const int64_t *first = m_model.dates().getItem(0);
    if (!first)
        return -1;
    // Counts from the start of the first visible day: column 3 gives that day plus 3 *
    // SecondsPerDay.
    return civilDayStart(*first) + int64_t{k} * SecondsPerDay;
}

void BelegungsPlanInteraction::showPeriodTaken() const
{
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle,
                                                  QStringLiteral("Zeitraum schon belegt von anderem Brelvo!"),
                                                  buttonBit(MessageButton::Ok));
}

void BelegungsPlanInteraction::broadcastRedraw()
{
    m_net->broadcastEvent(RedrawEvent, false, QString());
}

bool BelegungsPlanInteraction::addBooking()
{
    ChartInteractionState &state = m_model.state();
    const sBorderRect_t *record = state.currentRect();
    // Copied before the records are cleared, because record may point into them.
    const TRect outline = record ? record->rect : TRect{-1, -1, -1, -1};
    state.borderRects.clear();
    state.activeRectIndex = 0;

    OutlineDays days = outlineDays(outline);
    // Days that come out reversed are put in order: 10 to 7 becomes 7 to 10.
    if (days.start > days.end)
        std::swap(days.start, days.end);
    // A range without a night is the only case that returns false; the selection is already gone
    // by then.
    if (days.start == days.end)
        return false;
    const QString *name = m_model.appartements().getItem(outlineRow(outline));
    const int rentObject = name && m_sql && m_dictionary ? rentObjectOf(*name) : -1;
    if (rentObject == -1 || !m_net) {
        // The emptied selection leaves the screen at once.
        m_model.setRedrawFull(false);
        return true;
    }
    if (m_net->isPeriodLocked(days.start, days.end, rentObject)) {
        showPeriodTaken();
        return true;
    }
    // The earlier query reserves nothing, so the result of this call decides whether to go on.
    if (!m_net->lockPeriod(days.start, days.end, rentObject))
        return true;
    // From here on every way out, an exception of the dialog included, gives the lock back.
    const auto release = qScopeGuard([&] {
        // Unlocking comes before the broadcast, so a redraw it triggers does not precede the
        // release.
        m_net->releaseInGuard(NetControl::PeriodLockRelease, [&] {
            m_net->unlockPeriod(days.start, days.end, rentObject);
            broadcastRedraw();
        });
        // Overrides the false set below once the dialog is done, so the next paint loads the
        // bookings again.
        m_model.setRedrawFull(true);
    });
    m_model.setRedrawFull(false);
    broadcastRedraw();
    if (!checkMoveEx(outline))
        return true;
    IChartDialogFactory::NewRangeSetup setup;
    setup.arrival = days.start;
    setup.departure = days.end;
    setup.rentObjectName = *name;
    setup.rentObjectId = rentObject;
    openRangeDialog(setup);
    return true;
}

void BelegungsPlanInteraction::openRangeDialog(const IChartDialogFactory::NewRangeSetup &setup)
{
    if (!m_dialogs)
        return;
    switch (m_model.GetBookingType()) {
    case BookingMode:
    case ReservationMode:
        // Bookings and reservations share one dialog call; the flag is true for a reservation.
        m_dialogs->newBooking(setup, m_model.GetBookingType() == ReservationMode);
        break;
    case AllotmentMode:
        m_dialogs->newAllotment(setup);
        break;
    case BlockMode:
        m_dialogs->newBlock(setup);
        break;
    default:
        break;
    }
}

void BelegungsPlanInteraction::doSearch()
{
    ChartInteractionState &state = m_model.state();
    // The swap is written to the shared state, so the marking stays ordered after the search.
    if (state.searchEndColumn < state.searchStartColumn)
        std::swap(state.searchStartColumn, state.searchEndColumn);
    if (m_dialogs)
        showFreeObjectsSearch(m_owner, *m_dialogs, dayOfColumn(state.searchStartColumn),
                              dayOfColumn(state.searchEndColumn));
}

/*
 * Holds a period lock for as long as a popup command runs. The constructor finds the booking under
 * the press point, asks who holds its period, takes the lock and then resolves the target cell;
 * the destructor gives the lock back. A step that fails ends the constructor early and leaves the
 * guard not held with an empty target, so callers test held() before they act. The booking's dates
 * are copied into the guard, so the release names the same period and object that were locked.
 */
#include "chart/ChartPeriodGuard.h"

#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/LockHolder.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"

namespace {

// A copy of the cell containing the point; nothing when no cell does.
std::optional<Grid_t> cellAt(const BelegungsPlanModel &model, int x, int y)
{
    Grid_t cell;
    // The kind is preset to 255 so that a lookup that leaves the cell untouched is recognised as a
    // miss.
    cell.kind = 255;
    model.resolveGridRectByRect(x, y, cell);
    if (cell.kind == 255 || cell.column == -1 || cell.row == -1)
        return std::nullopt;
    return cell;
}

} // namespace

ChartPeriodGuard::ChartPeriodGuard(BelegungsPlanInteraction &interaction) : m_interaction(interaction)
{
    if (!interaction.net() || !interaction.sql() || !interaction.dictionary())
        return;
    BelegungsPlanModel &model = interaction.model();
    const ChartInteractionState &state = model.state();
    const std::optional<Grid_t> pressed = cellAt(model, state.mouseDownX, state.mouseDownY);
    if (!pressed)
        return;
    const auto known = model.bookingDates().find(pressed->firstBookingId);
    if (known == model.bookingDates().end())
        return;
    m_booking = known->second;
    if (!lock())
        return;
    m_held = true;
    model.setRedrawFull(false);
    // The menu opens where the press was, so its point is the press point.
    m_target = cellAt(model, state.mouseDownX, state.mouseDownY);
}

ChartPeriodGuard::~ChartPeriodGuard()
{
    // m_held becomes true only after lock() succeeded, so a refused guard does not release a
    // period that another session holds.
    if (!m_held)
        return;
    NetControl &net = *m_interaction.net();
    net.releaseInGuard(NetControl::PeriodLockRelease,
                       [&] { net.unlockPeriod(m_booking.startDate, m_booking.endDate, m_booking.rentObjectId); });
}

bool ChartPeriodGuard::lock()
{
    NetControl &net = *m_interaction.net();
    const QString holder = net.getPeriodLockHolder(m_booking.startDate, m_booking.endDate, m_booking.rentObjectId);
    if (!holder.isEmpty()) {
        // A lock whose session is gone refuses without naming anyone.
        const std::optional<QString> name =
            LockHolder::sessionName(*m_interaction.sql(), *m_interaction.dictionary(), holder);
        if (name && !name->isEmpty())
            LockHolder::tellBookingHeld(*name);
        return false;
    }
    if (net.lockPeriod(m_booking.startDate, m_booking.endDate, m_booking.rentObjectId))
        return true;
    // Another session locked the period since the check: the user learns why nothing happens.
    refuse(net.getPeriodLockHolder(m_booking.startDate, m_booking.endDate, m_booking.rentObjectId));
    return false;
}

void ChartPeriodGuard::refuse(const QString &holder) const
{
    const std::optional<QString> name =
        holder.isEmpty() ? std::nullopt
                         : LockHolder::sessionName(*m_interaction.sql(), *m_interaction.dictionary(), holder);
    if (name && !name->isEmpty()) {
        LockHolder::tellBookingHeld(*name);
        return;
    }
    // Reached when the holder is empty or has no name to show, for example because the other
    // session let go between the failed lockPeriod() and the second holder query.
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle,
                                                  QStringLiteral("Buchung wird von anderem Brelvo benutzt!"),
                                                  buttonBit(MessageButton::Ok));
}

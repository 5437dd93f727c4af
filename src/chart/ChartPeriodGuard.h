#pragma once

#include "chart/BookingDates.h"
#include "chart/Grid.h"

#include <optional>

class BelegungsPlanInteraction;

// The period lock around a popup command that changes the booking under the menu's point. It
// refuses while any session holds a lock overlapping the booking's stored period and names that
// session; otherwise it locks the period for this session, resolves the cell under the menu's
// point and holds the lock until it goes out of scope, whichever way the command ends.
class ChartPeriodGuard {
public:
    explicit ChartPeriodGuard(BelegungsPlanInteraction &interaction);
    ~ChartPeriodGuard();
    ChartPeriodGuard(const ChartPeriodGuard &) = delete;
    ChartPeriodGuard &operator=(const ChartPeriodGuard &) = delete;

    // Whether this session holds the period: only then may the command act.
    bool held() const { return m_held; }
    // A copy of the cell under the menu's point, taken once the lock is held; nothing when the
    // point holds no cell. A copy, as a full redraw replaces the cells while a question is open.
    const std::optional<Grid_t> &target() const { return m_target; }

private:
    // Locks the booking's period; false after telling the user why not, where there is a holder
    // to name.
    bool lock();
    void refuse(const QString &holder) const;

    BelegungsPlanInteraction &m_interaction;
    sBookingDates_t m_booking;
    bool m_held = false;
    std::optional<Grid_t> m_target;
};

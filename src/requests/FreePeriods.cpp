/*
 * Sweeps the occupied periods once, moving a covered-until mark and emitting each gap: window 0 to
 * 10 with 2 to 4 and 3 to 6 gives 0 to 2 and 6 to 10.
 */
#include "requests/FreePeriods.h"

#include <algorithm>

QList<SecondsPeriod> freePeriods(const QList<SecondsPeriod> &occupiedByStart, int64_t windowStart, int64_t windowEnd)
{
    QList<SecondsPeriod> free;
    int64_t coveredUntil = windowStart;
    for (const SecondsPeriod &occupied : occupiedByStart) {
        // A start past the window is cut to its end, so no gap reaches beyond it.
        const int64_t nextStart = std::min(occupied.start, windowEnd);
        if (coveredUntil < nextStart)
            free.append({coveredUntil, nextStart});
        coveredUntil = std::max(coveredUntil, occupied.end);
    }
    if (coveredUntil < windowEnd)
        free.append({coveredUntil, windowEnd});
    return free;
}

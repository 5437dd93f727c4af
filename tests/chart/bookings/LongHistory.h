#pragma once

#include "ChartFakes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Entries of objects 1 to 4 that a bounded reading of the bookings must not lose nor gain: a stay
// reaching in from years before, stays of the past and the far future, entries whose start lies
// after their end, and one as long as the longest stay that starts on 31 May 2026, so that its end
// lies on the bound. The blocks into the far future (as far as a date of 32 bits reaches) come as
// a second step: they make the longest stay so long that the bound no longer removes anything.
struct HistoryEntry {
    int id;
    int object;
    int64_t start;
    int64_t end;
    int type;
};

inline std::vector<HistoryEntry> longHistory()
{
    const int64_t reachingIn = civilAt(2019, 3, 1);
    const int64_t may3 = civilAt(2026, 5, 3);
    return {
        {50, 1, reachingIn, may3, 1},
        {51, 1, civilAt(2024, 7, 1), civilAt(2024, 7, 14), 1},
        {52, 2, civilAt(2026, 4, 28), civilAt(2026, 5, 1), 2},
        {53, 3, civilAt(2026, 5, 31), civilAt(2026, 5, 31) + (may3 - reachingIn), 3},
        {54, 4, civilAt(2026, 5, 10), civilAt(2021, 1, 1), 1},
        {55, 4, civilAt(2027, 1, 1), civilAt(2026, 5, 15), 1},
        {56, 4, civilAt(2026, 5, 20), civilAt(2026, 5, 12), 1},
        {57, 2, civilAt(2026, 5, 12), civilAt(2026, 5, 12), 5},
    };
}

inline std::vector<HistoryEntry> farFutureBlocks()
{
    return {
        {60, 2, civilAt(2026, 5, 20), civilAt(2037, 12, 31), 4},
        {61, 3, civilAt(2037, 1, 10), civilAt(2037, 1, 20), 4},
    };
}

// The days periods start on: every start and end of the entries, and the days before and after.
inline std::vector<int64_t> anchorDays(const std::vector<HistoryEntry> &entries)
{
    std::vector<int64_t> days;
    for (const HistoryEntry &entry : entries) {
        for (const int64_t day : {entry.start, entry.end})
            days.insert(days.end(), {day - 86400, day, day + 86400});
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

#pragma once

#include <cstdint>

// A period of a rental object locked by some session, as the chart draws it.
struct PeriodLock {
    // Unix seconds.
    int64_t start = 0;
    int64_t end = 0;
    int rentObject = 0;

    bool operator==(const PeriodLock &) const = default;
};

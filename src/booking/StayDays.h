#pragma once

#include <QString>
#include <cstdint>

// The days of a stay for per-day prices: (departure − arrival) / 86400 in 64 bits, truncated
// toward zero, so 7 days and 23 hours count 7, less than a day 0 and a departure before the
// arrival a negative count. Unreadable seconds count as 0.
int64_t stayDays(const QString &startDate, const QString &endDate);

#pragma once

#include <cstdint>

// The days the vacancy upload covers, in civil seconds: from today at 00:00 to the day that many
// days later, at 00:00 as well.
struct VacancyPeriod {
    int64_t from = 0;
    int64_t to = 0;
};

VacancyPeriod vacancyPeriod(int64_t civilNow, int daysToSync);

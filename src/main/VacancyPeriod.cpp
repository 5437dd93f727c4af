#include "main/VacancyPeriod.h"

#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

#include <QString>

namespace {

// The day count when the setting cannot be read as a number.
constexpr int UnreadableDays = 500;

} // namespace

VacancyPeriod vacancyPeriod(int64_t civilNow, int daysToSync)
{
    const int64_t from = civilDayStart(civilNow);
    const int days = SafeStrToInt(QString::number(daysToSync), UnreadableDays);
    // Civil days are 86400 seconds each, so a change of daylight saving time costs no hour.
    return {from, civilDayStart(from + days * SecondsPerDay)};
}

#include "booking/StayDays.h"

#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

int64_t stayDays(const QString &startDate, const QString &endDate)
{
    // 64-bit seconds: a 32-bit reading would count no days for stays after January 2038.
    return (SafeStrToInt64(endDate, 0) - SafeStrToInt64(startDate, 0)) / SecondsPerDay;
}

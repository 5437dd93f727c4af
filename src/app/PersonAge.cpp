#include "app/PersonAge.h"

#include "platform/CivilTime.h"
#include "platform/Clock.h"

int GetAge(const QDate &birth)
{
    const QDate today = civilDate(Clock::instance().civilSeconds());
    // Born 15 June 2000, on 14 June 2024: the birthday is still to come, so 24 − 1 = 23.
    const bool birthdayStillToCome =
        birth.month() > today.month() || (birth.month() == today.month() && birth.day() > today.day());
    return today.year() - birth.year() - (birthdayStillToCome ? 1 : 0);
}

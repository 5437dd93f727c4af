/*
 * Turns days, quarters and months into inclusive second ranges, all through ofDays.
 */
#include "owners/SettlementPeriod.h"

#include "platform/CivilTime.h"

SettlementPeriod SettlementPeriod::ofDays(const QDate &first, const QDate &last)
{
    return {civilSecondsOf(first), civilSecondsOf(last) + SecondsPerDay - 1};
}

SettlementPeriod SettlementPeriod::ofQuarter(int year, int quarter)
{
    const QDate first(year, 3 * quarter + 1, 1);
    // Quarter 3 starts on 1 October; three months on is 1 January, and one day back gives 31
    // December.
    return ofDays(first, first.addMonths(3).addDays(-1));
}

SettlementPeriod SettlementPeriod::ofMonth(int year, int month)
{
    const QDate first(year, month + 1, 1);
    return ofDays(first, QDate(year, month + 1, first.daysInMonth()));
}

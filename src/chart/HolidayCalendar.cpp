/*
 * Works out a year's holidays once, when a day of it is first asked, and answers later from the
 * map.
 */
#include "chart/HolidayCalendar.h"

QString HolidayCalendar::nameOn(const QDate &date) const
{
    auto found = m_years.find(date.year());
    if (found == m_years.end()) {
        found = m_years.emplace(date.year(), KXHolidays()).first;
        found->second.calcHolidays(date.year());
    }
    return found->second.getHolidayName(date.dayOfYear());
}

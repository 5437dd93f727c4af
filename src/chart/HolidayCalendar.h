#pragma once

#include "app/Kxholidays.h"

#include <QDate>
#include <QString>
#include <map>

// Holiday names of any day, each looked up in the calendar of its own year, so a view across
// New Year marks next year's movable holidays on their own dates.
class HolidayCalendar {
public:
    QString nameOn(const QDate &date) const;

private:
    mutable std::map<int, KXHolidays> m_years;
};

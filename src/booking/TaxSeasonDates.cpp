/*
 * Turns calendar dates into civil seconds and back by way of QDate, which supplies month lengths
 * and leap years. The other functions that produce seconds go through secondsOf.
 */
#include "booking/TaxSeasonDates.h"

#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <QDate>

namespace TaxSeasonDates {

int64_t secondsOf(int year, int month, int day)
{
    return civilSecondsOf(QDate(year, month, day));
}

int64_t yearStart(int year)
{
    return secondsOf(year, 1, 1);
}

int64_t lastDayOfYear(int year)
{
    return secondsOf(year, 12, 31);
}

QString shortDate(int64_t seconds)
{
    return shortDateText(civilDate(seconds));
}

std::optional<int64_t> startOf(const QString &dayText, const QString &monthText, int year)
{
    const int day = SafeStrToInt(dayText, -1);
    const int month = SafeStrToInt(monthText, -1);
    // Also catches the -1 that stands for text without a number.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return secondsOf(year, month, day);
}

int64_t sameDayInYear(int64_t seconds, int targetYear)
{
    const QDate date = civilDate(seconds);
    // 29.02.2024 taken to 2025 gives min(29, 28) = 28.
    const int day = std::min(date.day(), QDate(targetYear, date.month(), 1).daysInMonth());
    return secondsOf(targetYear, date.month(), day);
}

} // namespace TaxSeasonDates

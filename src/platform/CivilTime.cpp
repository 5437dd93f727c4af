/*
 * Converts between calendar values and civil seconds by way of Julian day numbers, flooring so
 * that moments before 1970 fall on their own day.
 */
#include "platform/CivilTime.h"


namespace {
const qint64 UnixEpochJulianDay = QDate(1970, 1, 1).toJulianDay();

int64_t floorDiv(int64_t a, int64_t b)
{
    // C++ division truncates towards zero: -1 / 86400 gives 0, but that second belongs to day -1,
    // hence the correction.
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

int64_t civilSecondsOf(const QDate &date, const QTime &time)
{
    const int64_t days = date.toJulianDay() - UnixEpochJulianDay;
    // An invalid time counts as midnight; fractions of a second are dropped.
    const int64_t secondsOfDay = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    return days * SecondsPerDay + secondsOfDay;
}

int64_t civilSecondsOf(const QDateTime &wallClock)
{
    return civilSecondsOf(wallClock.date(), wallClock.time());
}

int64_t civilSecondsOfInstant(int64_t utcSeconds)
{
    return civilSecondsOf(QDateTime::fromSecsSinceEpoch(utcSeconds).toLocalTime());
}

QDateTime civilDateTime(int64_t seconds)
{
    const int64_t days = floorDiv(seconds, SecondsPerDay);
    // Flooring keeps this within 0 to 86399: second -1 becomes 23:59:59 on 1969-12-31.
    const int64_t secondsOfDay = seconds - days * SecondsPerDay;
    return QDateTime(QDate::fromJulianDay(UnixEpochJulianDay + days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(secondsOfDay * 1000)),
                     Qt::UTC);
}

QDate civilDate(int64_t seconds)
{
    return QDate::fromJulianDay(UnixEpochJulianDay + floorDiv(seconds, SecondsPerDay));
}

int64_t civilDayStart(int64_t seconds)
{
    return floorDiv(seconds, SecondsPerDay) * SecondsPerDay;
}

/*
 * Computes a projected end and the header texts from plain numbers, without reading a clock, so
 * the caller passes every time in. Both rules use integer division and differ in whether it comes
 * before or after the multiplication.
 */
#include "main/BatchEstimate.h"

#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

namespace {

constexpr int64_t BookingsPerBatch = 10;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString secondsPerBookingText(int64_t perBooking, int remaining)
{
    const QString left = QStringLiteral(", noch ") + QString::number(remaining);
    // A batch of less than 10 seconds divides to 0 and lands here, as does a negative duration
    // after the clock was set back.
    if (perBooking <= 0)
        return QStringLiteral("Zeit pro Belegung: ~ unter einer Sekunde") + left;
    if (perBooking == 1)
        return QStringLiteral("Zeit pro Belegung: ~ 1 Sekunde") + left;
    return QStringLiteral("Zeit pro Belegung: ~ ") + QString::number(perBooking) + QStringLiteral(" Sekunden") + left;
}

} // namespace

QString formatRunTime(int64_t civilSeconds)
{
    const QDateTime shown = civilDateTime(civilSeconds);
    const QDate date = shown.date();
    const QTime time = shown.time();
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + QStringLiteral(". ") + twoDigits(time.hour()) +
           FormatSettings::current().timeSeparator + twoDigits(time.minute());
}

QString startCaption(int64_t runStart)
{
    return QStringLiteral("Start: ") + formatRunTime(runStart);
}

BatchEstimate estimateBatch(int64_t runStart, int64_t batchStart, int64_t now, int remaining, EstimateRule rule)
{
    const int64_t duration = now - batchStart;
    const int64_t perBooking = duration / BookingsPerBatch;
    // For 27 seconds and 35 remaining bookings, DurationShare gives 35 * 27 / 10 = 94 seconds,
    // while SecondsPerBooking gives 35 * 2 = 70. The int64_t operand makes both products 64 bits
    // wide.
    const int64_t left =
        rule == EstimateRule::DurationShare ? remaining * duration / BookingsPerBatch : remaining * perBooking;
    BatchEstimate estimate;
    estimate.end = now + left;
    estimate.caption = startCaption(runStart) + QStringLiteral(", ~ Ende: ") + formatRunTime(estimate.end);
    estimate.comment = secondsPerBookingText(perBooking, remaining);
    return estimate;
}

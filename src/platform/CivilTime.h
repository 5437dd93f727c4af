#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>

// Civil seconds: a calendar date and time of day counted as days since 1970-01-01 times 86400
// plus the seconds of the day. No time zone takes part, so 2025-01-01 00:00 is 1735689600
// wherever the program runs.

constexpr int64_t SecondsPerDay = 86400;

int64_t civilSecondsOf(const QDate &date, const QTime &time = QTime(0, 0));
int64_t civilSecondsOf(const QDateTime &wallClock);

// The calendar date and time that civil seconds stand for (time spec UTC, so nothing shifts it).
QDateTime civilDateTime(int64_t seconds);
QDate civilDate(int64_t seconds);

// The local wall-clock time of a real instant (seconds since 1970 UTC), as civil seconds.
int64_t civilSecondsOfInstant(int64_t utcSeconds);

// The start of the civil day that holds the given second.
int64_t civilDayStart(int64_t seconds);

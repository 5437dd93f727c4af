#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Calendar arithmetic of tax seasons in civil seconds: a season belongs to the year its start lies
// in, and the grids show its days in the workstation's short date format.
namespace TaxSeasonDates {

// 00:00:00 of the day.
int64_t secondsOf(int year, int month, int day);
// 00:00:00 of 1 January of the year.
int64_t yearStart(int year);
// 00:00:00 of 31 December of the year.
int64_t lastDayOfYear(int year);
// The day of the moment in the workstation's short date format.
QString shortDate(int64_t seconds);
// The day and month texts of the date box in the year; nothing when they are no numbers or form
// no date (31.02.).
std::optional<int64_t> startOf(const QString &dayText, const QString &monthText, int year);
// The same day and month in the target year, keeping the calendar day; 29 February becomes 28
// February in a common year.
int64_t sameDayInYear(int64_t seconds, int targetYear);

} // namespace TaxSeasonDates

/*
 * Checks the German holiday names that KXHolidays gives for a day of the year. The calendar has to
 * be computed for a year before it names anything, and each computation replaces the one before.
 * Whole years are compared day by day with a table written out by hand, and the Good Friday
 * calculation is compared over many centuries with a second Easter algorithm.
 */
#include "app/Kxholidays.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Holiday {
    QDate date;
    const char *name;
};

struct YearCase {
    int year;
    std::vector<Holiday> holidays;
};

void PrintTo(const YearCase &c, std::ostream *out)
{
    *out << c.year;
}

class HolidaysOfAYear : public ::testing::TestWithParam<YearCase> {};

// Walks through the entire year, so a holiday on a wrong or additional day fails just as a lacking
// one does.
TEST_P(HolidaysOfAYear, NameExactlyTheirDays)
{
    const int year = GetParam().year;
    // Keyed by day of the year, as getHolidayName is: 1 May 2008 becomes 31 + 29 + 31 + 30 + 1 =
    // 122.
    std::map<int, QString> expected;
    for (const Holiday &holiday : GetParam().holidays)
        expected[holiday.date.dayOfYear()] = QString::fromUtf8(holiday.name);

    KXHolidays holidays;
    holidays.calcHolidays(year);
    // The last day is 365 or 366, taken from 31 December of the year under test.
    for (int day = 1; day <= QDate(year, 12, 31).dayOfYear(); ++day) {
        const auto found = expected.find(day);
        EXPECT_EQ(holidays.getHolidayName(day), found == expected.end() ? QString() : found->second)
            << QDate(year, 1, 1).addDays(day - 1).toString(Qt::ISODate).toStdString();
    }
}

// The movable days keep fixed distances from Easter Sunday. For 31 March 2024 they are 48 days
// before for Rosenmontag, 46 before for Aschermittwoch, and 39, 50 and 60 after for Himmelfahrt,
// Pfingstmontag and Fronleichnam. Easter Sunday itself is not listed and so must have no name.
INSTANTIATE_TEST_SUITE_P(Table, HolidaysOfAYear, ::testing::Values(
    // A leap year whose Ascension Day falls on 1 May: the slot that comes first names it.
    YearCase{2008, {{QDate(2008, 1, 1), "Neujahrstag"},       {QDate(2008, 1, 6), "Hl. Drei Könige"},
                    {QDate(2008, 2, 4), "Rosenmontag"},       {QDate(2008, 2, 6), "Aschermittwoch"},
                    {QDate(2008, 3, 20), "Gründonnerstag"},   {QDate(2008, 3, 21), "Karfreitag"},
                    {QDate(2008, 3, 24), "Ostermontag"},      {QDate(2008, 5, 1), "Maifeiertag"},
                    {QDate(2008, 5, 12), "Pfingstmontag"},    {QDate(2008, 5, 22), "Fronleichnam"},
                    {QDate(2008, 10, 3), "Tag der Deut. Einheit"}, {QDate(2008, 11, 1), "Allerheiligen"},
                    {QDate(2008, 12, 24), "Heiligabend"},     {QDate(2008, 12, 25), "1. Weihnachtstag"},
                    {QDate(2008, 12, 26), "2. Weihnachtstag"}, {QDate(2008, 12, 31), "Silvester"}}},
    YearCase{2024, {{QDate(2024, 1, 1), "Neujahrstag"},       {QDate(2024, 1, 6), "Hl. Drei Könige"},
                    {QDate(2024, 2, 12), "Rosenmontag"},      {QDate(2024, 2, 14), "Aschermittwoch"},
                    {QDate(2024, 3, 28), "Gründonnerstag"},   {QDate(2024, 3, 29), "Karfreitag"},
                    {QDate(2024, 4, 1), "Ostermontag"},       {QDate(2024, 5, 1), "Maifeiertag"},
                    {QDate(2024, 5, 9), "Himmelfahrt"},       {QDate(2024, 5, 20), "Pfingstmontag"},
                    {QDate(2024, 5, 30), "Fronleichnam"},     {QDate(2024, 10, 3), "Tag der Deut. Einheit"},
                    {QDate(2024, 11, 1), "Allerheiligen"},    {QDate(2024, 12, 24), "Heiligabend"},
                    {QDate(2024, 12, 25), "1. Weihnachtstag"}, {QDate(2024, 12, 26), "2. Weihnachtstag"},
                    {QDate(2024, 12, 31), "Silvester"}}},
    YearCase{2025, {{QDate(2025, 1, 1), "Neujahrstag"},       {QDate(2025, 1, 6), "Hl. Drei Könige"},
                    {QDate(2025, 3, 3), "Rosenmontag"},       {QDate(2025, 3, 5), "Aschermittwoch"},
                    {QDate(2025, 4, 17), "Gründonnerstag"},   {QDate(2025, 4, 18), "Karfreitag"},
                    {QDate(2025, 4, 21), "Ostermontag"},      {QDate(2025, 5, 1), "Maifeiertag"},
                    {QDate(2025, 5, 29), "Himmelfahrt"},      {QDate(2025, 6, 9), "Pfingstmontag"},
                    {QDate(2025, 6, 19), "Fronleichnam"},     {QDate(2025, 10, 3), "Tag der Deut. Einheit"},
                    {QDate(2025, 11, 1), "Allerheiligen"},    {QDate(2025, 12, 24), "Heiligabend"},
                    {QDate(2025, 12, 25), "1. Weihnachtstag"}, {QDate(2025, 12, 26), "2. Weihnachtstag"},
                    {QDate(2025, 12, 31), "Silvester"}}}
));

TEST(KXHolidays, NoDayOutsideTheYearHasAName)
{
    KXHolidays holidays;
    holidays.calcHolidays(2024);
    // 2024 is a leap year, so 366 is still inside it and 367 is the first day beyond.
    EXPECT_EQ(holidays.getHolidayName(366), "Silvester");
    for (int day : {0, -1, -366, 367, 1000})
        EXPECT_EQ(holidays.getHolidayName(day), "") << day;
}

TEST(KXHolidays, NamesNothingBeforeAYearIsComputed)
{
    const KXHolidays holidays;
    for (int day = -1; day <= 367; ++day)
        ASSERT_EQ(holidays.getHolidayName(day), "") << day;
}

TEST(KXHolidays, FollowsTheYearItWasLastComputedFor)
{
    KXHolidays holidays;
    holidays.calcHolidays(2024);
    holidays.calcHolidays(2025);
    EXPECT_EQ(holidays.getHolidayName(QDate(2025, 4, 18).dayOfYear()), "Karfreitag");
    // Day 89 was Good Friday in 2024 but is 30 March in 2025, so a name left over from the first
    // computation would show here.
    EXPECT_EQ(holidays.getHolidayName(QDate(2024, 3, 29).dayOfYear()), "");
    // Silvester moves from day 366 to day 365 with the change to a common year.
    EXPECT_EQ(holidays.getHolidayName(365), "Silvester");
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus/Jones/Butcher), independent of Gauss's
// rule with its two corrections.
QDate easterSunday(int year)
{
    // For 2024: a = 10, b = 20, c = 24, d = 5, e = 0, then f = 1, g = 6, h = 4, i = 6, k = 0, l =
    // 5 and m = 0. The sum 4 + 5 + 114 = 123 gives month 3 and day 30 + 1, which is 31 March.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 * 31 + 21, so with h, l and m all 0 the result is 22 March, the earliest possible
    // Easter.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

TEST(KXHolidays, GoodFridayIsTwoDaysBeforeGregorianEaster)
{
    KXHolidays holidays;
    // Without the corrections, Gauss's rule would put Easter a week late in these two years, on 26
    // April 1981 and 25 April 1954.
    EXPECT_EQ(holidays.calcGoodFriday(1981), QDate(1981, 4, 17).dayOfYear()); // the d = 29 correction
    EXPECT_EQ(holidays.calcGoodFriday(1954), QDate(1954, 4, 16).dayOfYear()); // the d = 28 correction
    // 1583 is the first full year of the Gregorian calendar. The ASSERT stops at the first year
    // that differs and names it.
    for (int year = 1583; year <= 2600; ++year)
        ASSERT_EQ(holidays.calcGoodFriday(year), easterSunday(year).addDays(-2).dayOfYear()) << year;
}

} // namespace

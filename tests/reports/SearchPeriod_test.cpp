/*
 * Checks how a chosen range of days or a chosen month becomes two texts of seconds since the start
 * of 1970 in UTC. The cases run in one zone east and one west of Greenwich and must give the same
 * numbers in both.
 */
#include "reports/SearchCriteria.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Runs with the process's time zone switched, and restores it.
class TimeZone {
public:
    // The old value is read in the initialiser, before it is overwritten. tzset is needed because
    // the C library keeps the zone it has already read.
    explicit TimeZone(const char *zone) : m_old(qEnvironmentVariable("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        qputenv("TZ", m_old.toUtf8());
        tzset();
    }

private:
    QString m_old;
};

struct PeriodCase {
    const char *name;
    SearchPeriodChoice choice;
    const char *start;
    const char *end;
};

SearchPeriodChoice freeSearch(const QDateTime &from, const QDateTime &to)
{
    SearchPeriodChoice choice;
    choice.from = from;
    choice.to = to;
    return choice;
}

// The month counts from 0, so 1 is February and 11 is December.
SearchPeriodChoice month(int index, int year)
{
    SearchPeriodChoice choice;
    choice.freeSearch = false;
    choice.monthIndex = index;
    choice.currentYear = year;
    return choice;
}

// The years of the clock at 15.01.2025 and, for the leap year, at 15.01.2024.
constexpr int Year = 2025;
constexpr int LeapYear = 2024;

// The end is the midnight that begins the last day, not the one after it: 1709164800 - 1706745600
// is 28 days, which leads from 1 to 29 February 2024. A time of day is cut off, so 23:59:30 on 5
// March gives the same start as 0:00.
const PeriodCase Cases[] = {
    {"FreeSearch", freeSearch(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2024, 3, 11), QTime(0, 0))),
     "1709596800", "1710115200"},
    {"FreeSearchWithTimeOfDay",
     freeSearch(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 30)), QDateTime(QDate(2024, 3, 11), QTime(2, 30))),
     "1709596800", "1710115200"},
    {"FebruaryOfALeapYear", month(1, LeapYear), "1706745600", "1709164800"},
    {"February", month(1, Year), "1738368000", "1740700800"},
    {"DecemberOfTheCurrentYear", month(11, Year), "1764547200", "1767139200"},
};

class SearchPeriod : public ::testing::TestWithParam<const char *> {};

TEST_P(SearchPeriod, DaysBecomeSecondsOfTheirMidnightWithoutZoneShift)
{
    const TimeZone zone(GetParam());
    for (const PeriodCase &c : Cases) {
        const std::optional<SearchPeriodTexts> period = searchPeriod(c.choice);
        ASSERT_TRUE(period) << c.name;
        EXPECT_EQ(period->start, QString::fromLatin1(c.start)) << c.name;
        EXPECT_EQ(period->end, QString::fromLatin1(c.end)) << c.name;
    }
}

TEST_P(SearchPeriod, NoMonthSelectedGivesNoPeriod)
{
    const TimeZone zone(GetParam());
    EXPECT_FALSE(searchPeriod(month(-1, Year)));
}

INSTANTIATE_TEST_SUITE_P(Zones, SearchPeriod, ::testing::Values("Europe/Berlin", "America/New_York"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Test names may hold no slash, so "Europe/Berlin" becomes
                             // "Europe_Berlin".
                             return QString::fromLatin1(info.param).replace(u'/', u'_').toStdString();
                         });

} // namespace

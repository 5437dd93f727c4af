/*
 * Checks the civil time functions, which count seconds of the wall clock as if every day had 86400
 * of them, and the clocks that supply such counts. The zone tests switch TZ for the whole process,
 * so each holds a ScopedTimeZone before it converts anything. The clock tests swap the global
 * Clock instance or compare the system's civil and UTC counts.
 */
#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <ctime>

namespace {

// Switches the process's zone for one test and back.
class ScopedTimeZone {
public:
    // The old value is read in the initializer, before the body overwrites TZ.
    explicit ScopedTimeZone(const char *zone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library may keep the earlier zone until tzset reads TZ again.
        tzset();
    }
    ~ScopedTimeZone()
    {
        qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

class CivilTimeInZone : public ::testing::TestWithParam<const char *> {};

TEST_P(CivilTimeInZone, CountsTheWallClockWithoutShift)
{
    ScopedTimeZone zone(GetParam());
    EXPECT_EQ(civilSecondsOf(QDate(2025, 1, 1)), 1735689600);
    // One hour before the midnight above: 1735689600 - 3600, in both zones.
    EXPECT_EQ(civilSecondsOf(QDate(2024, 12, 31), QTime(23, 0)), 1735686000);
    EXPECT_EQ(civilSecondsOf(QDate(1970, 1, 1)), 0);
    EXPECT_EQ(civilSecondsOf(QDate(1969, 12, 31), QTime(12, 0)), -43200);

    EXPECT_EQ(civilDateTime(1735686000).date(), QDate(2024, 12, 31));
    EXPECT_EQ(civilDateTime(1735686000).time(), QTime(23, 0));
    EXPECT_EQ(civilDate(1735689599), QDate(2024, 12, 31));
    EXPECT_EQ(civilDate(-1), QDate(1969, 12, 31));
    EXPECT_EQ(civilDayStart(1735686000), 1735603200);
    // Counts before 1970 round down, not towards zero: -1 belongs to the day that starts at
    // -86400.
    EXPECT_EQ(civilDayStart(-1), -86400);
}

TEST_P(CivilTimeInZone, DaylightSavingDaysKeepTheirLength)
{
    ScopedTimeZone zone(GetParam());
    // Both zones change to summer time in March 2025; a civil day is 86400 s all the same.
    for (QDate day(2025, 3, 1); day < QDate(2025, 4, 1); day = day.addDays(1))
        EXPECT_EQ(civilSecondsOf(day.addDays(1)) - civilSecondsOf(day), SecondsPerDay) << day.toString().toStdString();
    // Berlin's clocks skip from 02:00 to 03:00 on this day, yet 02:30 must survive the round trip.
    const QDateTime wallClock(QDate(2025, 3, 30), QTime(2, 30));
    EXPECT_EQ(civilDateTime(civilSecondsOf(wallClock)).time(), QTime(2, 30));
}

// Test names may not contain the slash of a zone name, and they must be unique, so a third zone
// needs its own name here.
INSTANTIATE_TEST_SUITE_P(Zones, CivilTimeInZone, ::testing::Values("Europe/Berlin", "America/New_York"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Berlin" : "NewYork"); });

TEST(CivilTime, RealSecondsRunOnWhileTheWallClockJumpsAtDaylightSaving)
{
    ScopedTimeZone zone("Europe/Berlin");
    const int64_t changeUtc = 1743296400; // 2025-03-30 01:00 UTC: Berlin goes from 02:00 to 03:00
    const int64_t before = civilSecondsOfInstant(changeUtc - 1);
    const int64_t after = civilSecondsOfInstant(changeUtc);
    EXPECT_EQ(civilDateTime(before).time(), QTime(1, 59, 59));
    EXPECT_EQ(civilDateTime(after).time(), QTime(3, 0));
    EXPECT_EQ(after - before, 3601); // the wall clock jumps an hour, the real count one second
}

TEST(Clock, InstalledClockReplacesTheSystemClockAndAdvancesAllThree)
{
    ManualClock clock;
    clock.setCivilSeconds(1735689600);
    clock.setUtcSeconds(1735686000);
    clock.setMonotonicMs(5000);
    Clock::setInstance(&clock);
    clock.advanceSeconds(2);
    EXPECT_EQ(Clock::instance().civilSeconds(), 1735689602);
    EXPECT_EQ(Clock::instance().utcSeconds(), 1735686002);
    // The monotonic count is in milliseconds, so two seconds add 2000 to 5000.
    EXPECT_EQ(Clock::instance().monotonicMs(), 7000);
    // The installed clock is a local object and must be taken out before it is destroyed.
    Clock::setInstance(nullptr);
    EXPECT_NE(&Clock::instance(), &clock);
    EXPECT_GT(Clock::instance().utcSeconds(), 1735686000);
}

TEST(Clock, SystemCivilSecondsFollowTheLocalWallClock)
{
    ScopedTimeZone zone("Europe/Berlin");
    const SystemClock clock;
    const int64_t offset = clock.civilSeconds() - clock.utcSeconds();
    // Berlin is 3600 s ahead of UTC in winter and 7200 s in summer, so the date of the run decides
    // which applies.
    EXPECT_TRUE(offset == 3600 || offset == 7200 || offset == 3601 || offset == 7201) << offset;
}

} // namespace

/*
 * Checks the age in completed years on chosen days. The fixture replaces the global clock with one
 * set by hand, so the results do not depend on the day the tests run.
 */
#include "app/PersonAge.h"

#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class GetAgeTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setInstance(&m_clock); }
    // The clock is a member of the fixture, so the global pointer must be cleared before it is
    // destroyed.
    void TearDown() override { Clock::setInstance(nullptr); }

    void setToday(const QDate &date) { m_clock.setCivilSeconds(civilSecondsOf(date, QTime(23, 30))); }

    ManualClock m_clock;
};

TEST_F(GetAgeTest, CountsCompletedYears)
{
    setToday(QDate(2025, 6, 15));
    EXPECT_EQ(GetAge(QDate(2025, 6, 15)), 0);
    EXPECT_EQ(GetAge(QDate(1995, 6, 16)), 29); // the day after today, thirty years ago
    EXPECT_EQ(GetAge(QDate(1995, 6, 15)), 30); // the birthday itself counts
    EXPECT_EQ(GetAge(QDate(1995, 7, 1)), 29);
    EXPECT_EQ(GetAge(QDate(1995, 5, 31)), 30);
}

TEST_F(GetAgeTest, BornOnTheTwentyNinthOfFebruary)
{
    const QDate birth(2000, 2, 29);
    setToday(QDate(2025, 2, 28));
    // In a year without 29 February the new age starts on 1 March.
    EXPECT_EQ(GetAge(birth), 24);
    setToday(QDate(2025, 3, 1));
    EXPECT_EQ(GetAge(birth), 25);
    setToday(QDate(2024, 2, 29));
    EXPECT_EQ(GetAge(birth), 24);
}

TEST_F(GetAgeTest, ABirthDateInTheFutureIsNegative)
{
    setToday(QDate(2025, 6, 15));
    // The years differ by -2 and 1 January is already past by 15 June, so nothing more is taken
    // off. For 16 June 2025 the difference is 0, less one for the day not yet reached.
    EXPECT_EQ(GetAge(QDate(2027, 1, 1)), -2);
    EXPECT_EQ(GetAge(QDate(2025, 6, 16)), -1);
}

} // namespace

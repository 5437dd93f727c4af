/*
 * Checks the estimate of when a long run over bookings will end, and the texts that show it. The
 * time the last batch of ten took is projected onto the bookings still left, under two rules that
 * differ only in when they round down. All times are civil seconds, so the sums are plain
 * differences without any time zone.
 */
#include "main/BatchEstimate.h"

#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

int64_t runStart()
{
    return civilSecondsOf(QDate(2025, 3, 30), QTime(1, 58));
}

// 30.03.2025 between 02:00 and 03:00 does not exist in Berlin's local time; civil seconds run
// through it as through any other hour.
TEST(BatchEstimate, WorkedExampleUnderBothRules)
{
    // The batch took 37 seconds. By share that is 130 × 37 div 10 = 481 seconds, ending at
    // 02:07:01; per booking it is 37 div 10 = 3, times 130 = 390, ending at 02:05:30. The captions
    // drop the seconds.
    const int64_t batchStart = civilSecondsOf(QDate(2025, 3, 30), QTime(1, 58, 23));
    const int64_t now = civilSecondsOf(QDate(2025, 3, 30), QTime(1, 59));

    const BatchEstimate share = estimateBatch(runStart(), batchStart, now, 130, EstimateRule::DurationShare);
    EXPECT_EQ(share.end - now, 481);
    EXPECT_EQ(share.caption, "Start: 30.03. 01:58, ~ Ende: 30.03. 02:07");
    EXPECT_EQ(share.comment, "Zeit pro Belegung: ~ 3 Sekunden, noch 130");

    const BatchEstimate perBooking = estimateBatch(runStart(), batchStart, now, 130, EstimateRule::SecondsPerBooking);
    EXPECT_EQ(perBooking.end - now, 390);
    EXPECT_EQ(perBooking.caption, "Start: 30.03. 01:58, ~ Ende: 30.03. 02:05");
    EXPECT_EQ(perBooking.comment, share.comment);
}

// Nine seconds show the gap between the rules: 40 × 9 div 10 = 36, but 9 div 10 is 0 and leaves
// nothing. With -3 remaining, -75 div 10 gives -7, since the division rounds towards zero.
struct DurationCase {
    int64_t seconds;
    int remaining;
    const char *comment;
    int64_t shareLeft;      // remaining × seconds div 10
    int64_t perBookingLeft; // remaining × (seconds div 10)
};

class BatchDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(BatchDuration, GivesTheCommentAndTheTimeLeft)
{
    const DurationCase &c = GetParam();
    // A hundred seconds are more than the longest batch of the cases, so no batch begins before
    // its run.
    const int64_t now = runStart() + 100;
    const int64_t batchStart = now - c.seconds;
    const BatchEstimate share = estimateBatch(runStart(), batchStart, now, c.remaining, EstimateRule::DurationShare);
    EXPECT_EQ(share.comment, c.comment);
    EXPECT_EQ(share.end - now, c.shareLeft);
    const BatchEstimate perBooking =
        estimateBatch(runStart(), batchStart, now, c.remaining, EstimateRule::SecondsPerBooking);
    EXPECT_EQ(perBooking.comment, c.comment);
    EXPECT_EQ(perBooking.end - now, c.perBookingLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, BatchDuration,
    ::testing::Values(DurationCase{0, 40, "Zeit pro Belegung: ~ unter einer Sekunde, noch 40", 0, 0},
                      DurationCase{9, 40, "Zeit pro Belegung: ~ unter einer Sekunde, noch 40", 36, 0},
                      DurationCase{10, 40, "Zeit pro Belegung: ~ 1 Sekunde, noch 40", 40, 40},
                      DurationCase{19, 40, "Zeit pro Belegung: ~ 1 Sekunde, noch 40", 76, 40},
                      DurationCase{25, 40, "Zeit pro Belegung: ~ 2 Sekunden, noch 40", 100, 80},
                      // Bookings that entered the selection during the run.
                      DurationCase{25, -3, "Zeit pro Belegung: ~ 2 Sekunden, noch -3", -7, -6}));

TEST(BatchEstimate, ShowsTimesWithTheWorkstationsTimeSeparator)
{
    EXPECT_EQ(startCaption(runStart()), "Start: 30.03. 01:58");
    // Seconds are cut off, not rounded; rounding would move this time into the new year.
    EXPECT_EQ(formatRunTime(civilSecondsOf(QDate(2025, 12, 31), QTime(23, 59, 59))), "31.12. 23:59");
    EXPECT_EQ(formatRunTime(civilSecondsOf(QDate(2026, 1, 1), QTime(0, 0))), "01.01. 00:00");

    // The settings are shared by the whole process, so the former ones are put back at the end;
    // the other tests expect the colon.
    const FormatSettings german = FormatSettings::current();
    FormatSettings dotted = german;
    dotted.timeSeparator = u'.';
    FormatSettings::setCurrent(dotted);
    EXPECT_EQ(formatRunTime(runStart()), "30.03. 01.58");
    FormatSettings::setCurrent(german);
}

} // namespace

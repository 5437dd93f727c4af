/*
 * Checks that the days between two times, given as texts of seconds, are counted whole and that
 * they reach the per-day prices. A table of cases drives stayDays directly, while the last test
 * runs BookingCalc on a booking of 2040 and reads the results from its maps. Dates after January
 * 2038 appear in both, because seconds since 1970 no longer fit into 32 signed bits from then on.
 */
#include "booking/BookingCalc.h"
#include "booking/StayDays.h"
#include "platform/CivilTime.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

int64_t arrival2025()
{
    return civilSecondsOf(QDate(2025, 6, 27));
}

struct DaysCase {
    const char *name;
    int64_t start;
    int64_t end;
    int64_t days;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const DaysCase &c, std::ostream *out)
{
    *out << c.name;
}

class StayDaysCases : public ::testing::TestWithParam<DaysCase> {};

TEST_P(StayDaysCases, CountWholeDaysTruncatedTowardZero)
{
    EXPECT_EQ(stayDays(QString::number(GetParam().start), QString::number(GetParam().end)), GetParam().days);
}

// The count is cut toward zero: 86399 seconds give 0, and minus 2 days and 1 hour gives -2, where
// rounding down would give -3.
INSTANTIATE_TEST_SUITE_P(
    Table, StayDaysCases,
    ::testing::Values(DaysCase{"seven days", arrival2025(), arrival2025() + 7 * SecondsPerDay, 7},
                      DaysCase{"seven days 23 hours", arrival2025(), arrival2025() + 7 * SecondsPerDay + 23 * 3600, 7},
                      DaysCase{"under a day", arrival2025(), arrival2025() + SecondsPerDay - 1, 0},
                      DaysCase{"departure first", arrival2025(), arrival2025() - 2 * SecondsPerDay - 3600, -2},
                      DaysCase{"July 2040", civilSecondsOf(QDate(2040, 7, 1)), civilSecondsOf(QDate(2040, 7, 8)), 7},
                      DaysCase{"from before 2038 to after", civilSecondsOf(QDate(2037, 12, 31)),
                               civilSecondsOf(QDate(2038, 1, 31)), 31}));

TEST(StayDays, UnreadableSecondsCountAsZero)
{
    EXPECT_EQ(stayDays(QString(), QString()), 0);
    // "abc" reads as 0, so 172800 / 86400 leaves 2 days.
    EXPECT_EQ(stayDays(QStringLiteral("abc"), QStringLiteral("172800")), 2);
}

// The per-day prices of a stay in 2040 are multiplied by its days, not by 0.
TEST(StayDays, PerDayPricesCountTheDaysOfAStayAfter2038)
{
    RecordingBillingService billing;
    BookingMaps booking;
    booking.values[QStringLiteral("START_DATE")] = QString::number(civilSecondsOf(QDate(2040, 7, 1)));
    booking.values[QStringLiteral("END_DATE")] = QString::number(civilSecondsOf(QDate(2040, 7, 8)));
    booking.values[QStringLiteral("NET")] = QStringLiteral("19");
    booking.serviceRows[QStringLiteral("Brötchen")] =
        textMap({{"COUNT", "2"}, {"SINGLE_PRICE", "5"}, {"MWST", "7"}, {"MULTIPLICATION", "1"}});
    booking.lists[QStringLiteral("EXTRA_CHARGES")] = textMap({{"Haustier", "8,00"}, {"Haustier_MUL", "1"}});
    BookingCalc calc(std::move(booking), billing);

    calc.calcServices();
    calc.calcListTotals(QStringLiteral("EXTRA_CHARGES"), 1);

    // 2 x 5 = 10,00 is the price of one day, and 7 days make 70,00; in the same way 8,00 becomes
    // 56,00. The booking was moved into calc, so the results are read from calc.maps().
    expectTexts(calc.maps().serviceRows.at("Brötchen"), {{"SV_FULL_PRICE", "10,00"}, {"FULL_PRICE", "70,00"}});
    expectTexts(calc.maps().lists.at("SA_EXTRA_CHARGES"), {{"Haustier", "56,00"}});
}

} // namespace

/*
 * Loads small rate tables into a history and asks which rate holds at a moment, given in seconds
 * since 1970. A rate holds from its own date until the next later one, and a moment before the
 * first date has none. Loading replaces what the history held, finds the columns by their header
 * names and decides what becomes of odd rows, so each test loads first and then asks.
 */
#include "app/VatHistory.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

namespace {

const QStringList DateValue = {QStringLiteral("DATE"), QStringLiteral("VALUE")};

// The moment is there for the failure message alone; the lookup uses the seconds.
struct RateCase {
    const char *moment;
    int64_t time;
    const char *rate;
};

class BuiltInRates : public ::testing::TestWithParam<RateCase> {};

// A header without rows stands for the German rates since 1993.
TEST_P(BuiltInRates, ApplyToAHeaderWithoutRows)
{
    VatHistory history;
    history.load(miniTable(DateValue, {}));
    EXPECT_EQ(history.rateAt(GetParam().time), QString::fromLatin1(GetParam().rate)) << GetParam().moment;
}

// The changes are tried at their edges: 891388799 still gives 15, and one second later 891388800
// gives 16. The last two rows need a signed time wider than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Days, BuiltInRates,
    ::testing::Values(RateCase{"1992-12-31 23:59:59", 725846399, ""}, RateCase{"1993-01-01 00:00", 725846400, "15"},
                      RateCase{"1998-03-31 23:59:59", 891388799, "15"}, RateCase{"1998-04-01 00:00", 891388800, "16"},
                      RateCase{"2000-01-01 00:00", 946684800, "16"}, RateCase{"2006-12-31 23:59:59", 1167609599, "16"},
                      RateCase{"2007-01-01 00:00", 1167609600, "19"}, RateCase{"2038-01-19", 2147483647, "19"},
                      RateCase{"2040-07-01, beyond 32 bits", 2224713600, "19"}, RateCase{"before 1970", -1, ""}));

TEST(VatHistory, AnEmptyTextGivesNoRate)
{
    VatHistory history;
    // Fills the history with the built-in rates first, so that the next load has something to
    // remove.
    history.load(miniTable(DateValue, {}));
    history.load(QString());
    EXPECT_TRUE(history.rates().empty());
    EXPECT_EQ(history.rateAt(1167609600), QString());
}

TEST(VatHistory, StoredRowsApplyInTheirDateOrderWhateverTheirStoredOrder)
{
    VatHistory history;
    history.load(miniTable(DateValue, {{"1167609600", "19"}, {"100", "7"}, {"891388800", "019"}}));
    EXPECT_EQ(history.rateAt(99), QString());
    EXPECT_EQ(history.rateAt(100), QStringLiteral("7"));
    // The latest date not after this moment is 891388800, stored last but second by date.
    EXPECT_EQ(history.rateAt(1167609599), QStringLiteral("19")); // "019" read as a whole number
    EXPECT_EQ(history.rateAt(1167609600), QStringLiteral("19"));
    EXPECT_EQ(history.rates().size(), 3u);
}

TEST(VatHistory, ARateThatIsNoWholeNumberBecomesZeroAndTheLaterOfTwoEqualDatesWins)
{
    VatHistory history;
    // "16,5" becomes 0 rather than 16. Of the two rows for 2000 the one stored later wins, so
    // putting rows in date order must not swap equal dates.
    history.load(miniTable(DateValue, {{"1000", "16,5"}, {"2000", "16"}, {"2000", "19"}}));
    EXPECT_EQ(history.rateAt(1000), QStringLiteral("0"));
    EXPECT_EQ(history.rateAt(2000), QStringLiteral("19"));
}

TEST(VatHistory, FindsItsColumnsByNameRegardlessOfCaseAndPosition)
{
    VatHistory history;
    history.load(miniTable({"Value", "Comment", "Date"}, {{"16", "x", "500"}}));
    EXPECT_EQ(history.rateAt(500), QStringLiteral("16"));
}

TEST(VatHistory, ATableWithoutADateColumnGivesAnEmptyHistory)
{
    VatHistory history;
    // Without a DATE column the built-in rates do not step in, unlike for a proper header without
    // rows.
    history.load(miniTable({"FROM", "VALUE"}, {{"500", "16"}}));
    EXPECT_TRUE(history.rates().empty());
}

TEST(VatHistory, AShortRowEmptiesWhatWasReadBeforeIt)
{
    VatHistory history;
    // The row of one cell discards the rate from 100, but reading goes on. So 250 finds nothing,
    // where it would otherwise give 7, and 300 finds 19.
    history.load(miniTable(DateValue, {{"100", "7"}, {"200"}, {"300", "19"}}));
    EXPECT_EQ(history.rateAt(250), QString());
    EXPECT_EQ(history.rateAt(300), QStringLiteral("19"));
}

} // namespace

/*
 * Checks how a list of named amounts is added up into the booking's values. calcListTotals()
 * multiplies rows flagged with _MUL by the days of the stay, writes the total under the list's
 * name with _VAL, and keeps the amounts for the whole stay in a second list prefixed SA_. When its
 * second argument is 1 it also splits the total and the rows into net and VAT parts. Each test
 * builds its calculator with makeCalc() before it calls or reads anything.
 */
#include "booking/BookingCalc.h"
#include "platform/CivilTime.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A calculator at 19 % for a stay of seven days with one list.
class ListTotals : public ::testing::Test {
protected:
    // Replaces the calculator of an earlier call, so loops can start afresh on each turn. The days
    // 1000 and 1007 give the stay of seven days, and the "untouched" text shows whether a net
    // total was written over.
    void makeCalc(const char *listKey, TextMap list)
    {
        BookingMaps booking;
        booking.values[QStringLiteral("NET")] = QStringLiteral("19");
        booking.values[QStringLiteral("START_DATE")] = QString::number(1000 * SecondsPerDay);
        booking.values[QStringLiteral("END_DATE")] = QString::number(1007 * SecondsPerDay);
        booking.values[QStringLiteral("OW_EXTRA_CHARGES_ADD_VAL_NET")] = QStringLiteral("untouched");
        booking.lists[QString::fromUtf8(listKey)] = std::move(list);
        m_calc.emplace(std::move(booking), m_billing);
    }

    // Valid only after makeCalc(), since m_calc is empty until then.
    const TextMap &values() const { return m_calc->maps().values; }
    const TextMap &list(const char *key) const { return m_calc->maps().lists.at(QString::fromUtf8(key)); }

    // Declared before m_calc, so it is destroyed after the calculator that was built with it.
    RecordingBillingService m_billing;
    std::optional<BookingCalc> m_calc;
};

TEST_F(ListTotals, PerDayRowsCountTheStayAndOtherRowsKeepTheirText)
{
    makeCalc("EXTRA_CHARGES", textMap({{"A", "50"}, {"B", "5"}, {"B_MUL", "1"}}));
    // A counts once and B for each of the seven days: 50 + 5 * 7 = 85,00, of which 85 / 1,19 =
    // 71,43 is net.
    m_calc->calcListTotals(QStringLiteral("EXTRA_CHARGES"), 1);

    expectTexts(
        values(),
        {{"EXTRA_CHARGES_VAL", "85,00"}, {"EXTRA_CHARGES_VAL_NET", "71,43"}, {"EXTRA_CHARGES_VAL_VAT", "13,57"}});
    // The list itself keeps the amount per day and gets parts to match, 5 / 1,19 = 4,20 for B.
    // Only the SA_ list holds B for the whole stay, 35,00.
    expectTexts(list("EXTRA_CHARGES"),
                {{"A", "50"}, {"A_NET", "42,02"}, {"A_VAT", "7,98"}, {"B", "5"}, {"B_NET", "4,20"}, {"B_VAT", "0,80"}});
    expectTexts(
        list("SA_EXTRA_CHARGES"),
        {{"A", "50"}, {"A_NET", "42,02"}, {"A_VAT", "7,98"}, {"B", "35,00"}, {"B_NET", "29,41"}, {"B_VAT", "5,59"}});
}

TEST_F(ListTotals, OnlyExactlyOneMakesARowPerDay)
{
    // The flag is compared as text, so values that would read as the number one, such as "1,0" or
    // "01", still count the row once.
    for (const char *flag : {"Ja", "1,0", " 1", "", "01"}) {
        makeCalc("EXTRA_CHARGES", textMap({{"Haustier", "8,00"}, {"Haustier_MUL", flag}}));
        m_calc->calcListTotals(QStringLiteral("EXTRA_CHARGES"), 1);
        expectTexts(values(), {{"EXTRA_CHARGES_VAL", "8,00"}});
        expectTexts(list("SA_EXTRA_CHARGES"), {{"Haustier", "8,00"}});
    }
}

// A row without a flag counts once, and looking for the flag must not leave an empty _MUL entry
// behind in the list.
TEST_F(ListTotals, TheFlagIsLookedUpWithoutBeingInserted)
{
    makeCalc("EXTRA_CHARGES", textMap({{"Kinderbett", "15"}}));
    m_calc->calcListTotals(QStringLiteral("EXTRA_CHARGES"), 1);
    EXPECT_FALSE(list("EXTRA_CHARGES").contains("Kinderbett_MUL"));
    expectTexts(list("SA_EXTRA_CHARGES"), {{"Kinderbett", "15"}});
}

// Bett_NETZ, X_VATER and A_MULDE contain _NET, _VAT and _MUL, which is enough to skip them; the
// empty name is skipped too. Only Stammgast is added up.
TEST_F(ListTotals, NamesHoldingAPartMarkerAnywhereAreNoRows)
{
    makeCalc("EXTRA_DISCOUNTS",
             textMap({{"Bett_NETZ", "100"}, {"X_VATER", "100"}, {"A_MULDE", "100"}, {"", "100"}, {"Stammgast", "10"}}));
    m_calc->calcListTotals(QStringLiteral("EXTRA_DISCOUNTS"), 1);

    // A discount list's total carries no sign of its own.
    expectTexts(values(), {{"EXTRA_DISCOUNTS_VAL", "10,00"}});
    EXPECT_EQ(list("SA_EXTRA_DISCOUNTS").size(), 3u); // Stammgast with its two parts
    EXPECT_FALSE(list("EXTRA_DISCOUNTS").contains("Bett_NETZ_NET"));
}

TEST_F(ListTotals, UntaxedListsWriteOnlyTheirTotal)
{
    // 0 and 2 behave alike here: 15 + 2,50 * 7 = 32,50 is written, without parts for the total or
    // the rows.
    for (const int taxed : {0, 2}) {
        makeCalc("OW_EXTRA_CHARGES_ADD",
                 textMap({{"Kinderbett", "15"}, {"Zustellbett", "2,50"}, {"Zustellbett_MUL", "1"}}));
        m_calc->calcListTotals(QStringLiteral("OW_EXTRA_CHARGES_ADD"), taxed);

        expectTexts(values(), {{"OW_EXTRA_CHARGES_ADD_VAL", "32,50"}, {"OW_EXTRA_CHARGES_ADD_VAL_NET", "untouched"}});
        EXPECT_FALSE(values().contains("OW_EXTRA_CHARGES_ADD_VAL_VAT"));
        // Still the two rows and the flag, so no part was added; the SA_ list below drops the
        // flag.
        EXPECT_EQ(list("OW_EXTRA_CHARGES_ADD").size(), 3u);
        EXPECT_EQ(list("SA_OW_EXTRA_CHARGES_ADD").size(), 2u);
        expectTexts(list("SA_OW_EXTRA_CHARGES_ADD"), {{"Kinderbett", "15"}, {"Zustellbett", "17,50"}});
    }
}

TEST_F(ListTotals, AnAbsentListTotalsZeroAndGetsNoStayAmounts)
{
    makeCalc("EXTRA_CHARGES", {});
    // The calculator holds only an empty EXTRA_CHARGES, so OWNER_EXPENSES is missing. Asking for
    // it creates the empty list but no SA_ list.
    m_calc->calcListTotals(QStringLiteral("OWNER_EXPENSES"), 1);
    expectTexts(
        values(),
        {{"OWNER_EXPENSES_VAL", "0,00"}, {"OWNER_EXPENSES_VAL_NET", "0,00"}, {"OWNER_EXPENSES_VAL_VAT", "0,00"}});
    EXPECT_TRUE(m_calc->maps().lists.contains("OWNER_EXPENSES"));
    EXPECT_FALSE(m_calc->maps().lists.contains("SA_OWNER_EXPENSES"));
}

TEST_F(ListTotals, ADepartureBeforeTheArrivalGivesNegativeStayAmounts)
{
    makeCalc("EXTRA_CHARGES", textMap({{"Haustier", "8,00"}, {"Haustier_MUL", "1"}}));
    // Day 998 against an arrival on day 1000 makes -2 days, and 8,00 * -2 = -16,00; the count is
    // not cut off at zero.
    m_calc->maps().values[QStringLiteral("END_DATE")] = QString::number(998 * SecondsPerDay);
    m_calc->calcListTotals(QStringLiteral("EXTRA_CHARGES"), 1);
    expectTexts(list("SA_EXTRA_CHARGES"), {{"Haustier", "-16,00"}});
    expectTexts(values(), {{"EXTRA_CHARGES_VAL", "-16,00"}});
}

} // namespace

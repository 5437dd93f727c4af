/*
 * Checks how bookings' extra amounts and VAT breakdowns add up to the sums of an invoice. Each
 * test feeds a fresh InvoiceSums through addBooking, then reads the finished texts by key from
 * values. Amounts go in and come out as text with a decimal comma, so the expectations pin
 * rounding and formatting along with the arithmetic.
 */
#include "BillingDatabaseTest.h"

#include "billing/InvoiceSums.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

namespace {

// Rows given to miniTable below are positional and follow this order.
const QStringList BreakdownFields = {"PERCENT", "VAL", "NET", "VAT"};

TEST(InvoiceSums, WorkedExampleSortsTheRateTextsByteWise)
{
    InvoiceSums sums;
    sums.addBooking("12,50", workedBreakdown());
    const InvoiceSums::Values values = sums.values();
    EXPECT_EQ(recordsOf(values.at("GROSS_TOTAL")),
              (QList<QStringList>{{"19,00", "100,00", "84,03", "15,97"}, {"7,00", "50,00", "46,73", "3,27"}}));
    TMiniDB breakdown;
    breakdown.WriteRawText(values.at("GROSS_TOTAL"));
    EXPECT_EQ(breakdown.GetFieldNamesText(), BreakdownFields);
    // The gross amounts sum the breakdown's columns over its rates, here 100,00 + 50,00; AMOUNT
    // adds GROSS_ADD on top, 150,00 + 12,50.
    EXPECT_EQ(values.at("GROSS_AMOUNT"), "150,00");
    EXPECT_EQ(values.at("GROSS_AMOUNT_NET"), "130,76");
    EXPECT_EQ(values.at("GROSS_AMOUNT_VAT"), "19,24");
    EXPECT_EQ(values.at("GROSS_ADD"), "12,50");
    EXPECT_EQ(values.at("AMOUNT"), "162,50");
}

TEST(InvoiceSums, RatesAreGroupedByTheirStoredText)
{
    InvoiceSums sums;
    // Stored as "19" in one booking and as "19,00" in the other: two records.
    sums.addBooking("", miniTable(BreakdownFields, {{"19", "10,00", "8,40", "1,60"}, {"7", "1,00", "0,93", "0,07"}}));
    sums.addBooking("", miniTable(BreakdownFields, {{"19,00", "20,00", "16,81", "3,19"},
                                                    {"16", "5,00", "4,31", "0,69"},
                                                    {"19", "30,00", "25,21", "4,79"}}));
    // Order follows the stored texts 16, 19, 19,00, 7, though both 19 records are written as
    // 19,00. The first of them joins two bookings: 10,00 + 30,00 = 40,00.
    EXPECT_EQ(recordsOf(sums.values().at("GROSS_TOTAL")), (QList<QStringList>{{"16,00", "5,00", "4,31", "0,69"},
                                                                              {"19,00", "40,00", "33,61", "6,39"},
                                                                              {"19,00", "20,00", "16,81", "3,19"},
                                                                              {"7,00", "1,00", "0,93", "0,07"}}));
    EXPECT_EQ(sums.values().at("GROSS_AMOUNT"), "66,00");
}

TEST(InvoiceSums, SumsStayUnroundedUntilTheyAreWritten)
{
    // Three VAT amounts of 0,005 are 0,02 together (0,015), where rounding each first gives 0,03.
    InvoiceSums sums;
    for (int booking = 0; booking < 3; ++booking)
        sums.addBooking("0,005", miniTable(BreakdownFields, {{"19", "0,005", "0,005", "0,005"}}));
    const InvoiceSums::Values values = sums.values();
    EXPECT_EQ(values.at("GROSS_ADD"), "0,02");
    EXPECT_EQ(values.at("GROSS_AMOUNT_VAT"), "0,02");
    EXPECT_EQ(recordsOf(values.at("GROSS_TOTAL")), (QList<QStringList>{{"19,00", "0,02", "0,02", "0,02"}}));
    // AMOUNT too comes from the unrounded sums: 0,015 + 0,015 = 0,03, where adding the two written
    // 0,02 would give 0,04.
    EXPECT_EQ(values.at("AMOUNT"), "0,03");
}

TEST(InvoiceSums, NothingToSumGivesZerosAndNoBreakdown)
{
    InvoiceSums sums;
    sums.addBooking("", "");
    sums.addBooking("abc", miniTable(BreakdownFields, {}));
    const InvoiceSums::Values values = sums.values();
    // A breakdown without records yields empty text, not a table with field names alone.
    EXPECT_EQ(values.at("GROSS_TOTAL"), "");
    for (const char *key : {"GROSS_ADD", "GROSS_AMOUNT", "GROSS_AMOUNT_NET", "GROSS_AMOUNT_VAT", "AMOUNT"})
        EXPECT_EQ(values.at(key), "0,00") << key;
}

TEST(InvoiceSums, UnreadableAmountsCountAsZero)
{
    InvoiceSums sums;
    sums.addBooking("x", miniTable(BreakdownFields, {{"19", "", "viel", "1,00"}}));
    const InvoiceSums::Values values = sums.values();
    // An unreadable field zeroes only itself: the record stays and keeps its VAT of 1,00. AMOUNT
    // stays zero because it builds on VAL and the extra amount, not on VAT.
    EXPECT_EQ(recordsOf(values.at("GROSS_TOTAL")), (QList<QStringList>{{"19,00", "0,00", "0,00", "1,00"}}));
    EXPECT_EQ(values.at("AMOUNT"), "0,00");
}

} // namespace

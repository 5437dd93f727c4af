/*
 * Checks the conversion of VAT rates between the stored record text and the rows a user edits, in
 * both directions and without a database. Reading is lenient and replaces what it cannot
 * interpret, while storing refuses the whole table at the first bad cell and names it by row and
 * column.
 */
#include "billing/TaxRateRows.h"

#include "BillingDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

// Builds a stored text in the expected form, a date in seconds and a rate per record.
QString vatText(const QList<QStringList> &records)
{
    return miniTable({"DATE", "VALUE"}, records);
}

TEST(TaxRateRows, AStoredTextWithoutRecordsShowsTheBuiltInRates)
{
    const QList<TaxRateRow> builtIn = {{"1.1.1993", "15"}, {"1.4.1998", "16"}, {"1.1.2007", "19"}};
    EXPECT_EQ(TaxRateRows::fromStored(QString(), 2026), builtIn);
    EXPECT_EQ(TaxRateRows::fromStored(vatText({}), 2026), builtIn);
}

TEST(TaxRateRows, RecordsShowInStoredOrderAndUnreadableOnesAsTheFirstOfTheYear)
{
    // The records are not in date order and must stay as stored. 1167609601 is one second past
    // midnight, so its row becomes the first of the given year with rate 0, and its 5 is lost. "15
    // %" is passed on unchanged.
    const QString stored = vatText({{"1167609600", "19"},
                                    {"", "7"},           // an empty DATE is 1970
                                    {"1167609601", "5"}, // no start of a day
                                    {"725846400", "15 %"}});
    const QList<TaxRateRow> expected = {
        {"01.01.2007", "19"}, {"01.01.1970", "7"}, {"01.01.2026", "0"}, {"01.01.1993", "15 %"}};
    EXPECT_EQ(TaxRateRows::fromStored(stored, 2026), expected);
}

TEST(TaxRateRows, ARecordTableWithoutTheRateColumnShowsEveryRowAsTheFirstOfTheYear)
{
    // The date itself is readable, yet without a VALUE column the row is replaced as a whole.
    const QString stored = miniTable({"DATE"}, {{"1167609600"}});
    EXPECT_EQ(TaxRateRows::fromStored(stored, 2030), (QList<TaxRateRow>{{"01.01.2030", "0"}}));
}

TEST(TaxRateRows, StoringWritesDaySecondsAndWholeRates)
{
    TaxRateRows::Refusal refusal;
    // Dates are accepted with one or two digits, and blanks around a rate are dropped: " 16 " is
    // stored as "16".
    const std::optional<QString> stored =
        TaxRateRows::toStored({{"1.1.1993", "15"}, {"1.4.1998", " 16 "}, {"01.01.2007", "19"}}, refusal);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, vatText({{"725846400", "15"}, {"891388800", "16"}, {"1167609600", "19"}}));
    EXPECT_TRUE(refusal.message.isEmpty());
}

TEST(TaxRateRows, ARateThatIsNoWholePercentageStoresNothingAndIsNamed)
{
    // Fractions, signs, units, grouping points, an empty text and anything above 100 are refused.
    // The valid first row is not stored either.
    for (const char *rate : {"7,5", "19 %", "", "1.6", "-19", "101", "1.000"}) {
        TaxRateRows::Refusal refusal;
        EXPECT_FALSE(TaxRateRows::toStored({{"1.1.1993", "15"}, {"1.4.1998", rate}}, refusal)) << rate;
        EXPECT_EQ(
            refusal.message,
            QStringLiteral("'%1' ist kein gültiger Prozentwert: erlaubt sind ganze Zahlen von 0 bis 100").arg(rate));
        // Row and column count from 0, so this is the second row's rate; column 0 is the date.
        EXPECT_EQ(refusal.row, 1);
        EXPECT_EQ(refusal.column, 1);
    }
}

TEST(TaxRateRows, ADateThatCannotBeReadStoresNothingAndIsNamed)
{
    TaxRateRows::Refusal refusal;
    EXPECT_FALSE(TaxRateRows::toStored({{"1.1.1993", "15"}, {"32.1.2000", "16"}}, refusal));
    EXPECT_EQ(refusal.message, "'32.1.2000' ist kein gültiges Datum.");
    EXPECT_EQ(refusal.row, 1);
    EXPECT_EQ(refusal.column, 0);
}

TEST(TaxRateRows, TheFirstOfTheYearIsWrittenInTheShortDateFormat)
{
    EXPECT_EQ(TaxRateRows::firstOfYear(2026), "01.01.2026");
}

} // namespace

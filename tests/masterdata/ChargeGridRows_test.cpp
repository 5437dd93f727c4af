/*
 * Checks the functions that edit the rows of a charge grid, held as plain lists of five texts,
 * without a window or a database. The rule behind them is that the list does not run empty: a grid
 * without content is one empty row, whether it comes from reading a text or from deleting the last
 * row.
 */
#include "masterdata/ChargeGridRows.h"
#include "masterdata/RentObjectListTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace ChargeGridRows;

TEST(ChargeGridRows, NewAppendsAnEmptyRowAndDeleteEmptiesTheOnlyOne)
{
    QList<QStringList> rows = fromListText(QString());
    EXPECT_EQ(rows, QList<QStringList>{emptyRow()});
    rows[0] = QStringList{"Hund", "5", "1", "1", "0"};
    appendRow(rows);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{"", "", "0", "0", "0"}));
    dropRow(rows, 0);
    EXPECT_EQ(rows, QList<QStringList>{emptyRow()});
    rows[0][0] = "Hund";
    // With a single row left, dropping it clears its texts and keeps the row.
    dropRow(rows, 0);
    EXPECT_EQ(rows, QList<QStringList>{emptyRow()});
}

TEST(ChargeGridRows, DeleteMovesTheRowsBelowUp)
{
    QList<QStringList> rows{{"a", "", "0", "0", "0"}, {"b", "", "0", "0", "0"}, {"c", "", "0", "0", "0"}};
    dropRow(rows, 1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "a");
    EXPECT_EQ(rows[1][0], "c");
}

TEST(ChargeGridRows, OwnerFlagsExcludeEachOtherAndDayPriceStandsAlone)
{
    // The day price flag starts as an empty text, which toggling treats like "0" and turns into
    // "1".
    QList<QStringList> rows{{"Hund", "5", "", "0", "1"}};
    struct Step {
        int column;
        QStringList expected;
    };
    // Each step works on the result of the one before. Setting one owner flag clears the other,
    // but clearing the tax free flag does not bring the first one back. The description and column
    // 1 are no flags and leave the row alone.
    const QList<Step> steps{
        {ToOwnerColumn, {"Hund", "5", "", "1", "0"}},         {DayPriceColumn, {"Hund", "5", "1", "1", "0"}},
        {ToOwnerTaxFreeColumn, {"Hund", "5", "1", "0", "1"}}, {ToOwnerTaxFreeColumn, {"Hund", "5", "1", "0", "0"}},
        {DescriptionColumn, {"Hund", "5", "1", "0", "0"}},    {1, {"Hund", "5", "1", "0", "0"}}};
    for (const Step &step : steps) {
        toggle(rows, 0, step.column);
        EXPECT_EQ(rows[0], step.expected) << step.column;
    }
}

TEST(ChargeGridRows, OnlyFiveFieldListsFillTheGlobalGrids)
{
    const QString five = storeChargesText({{"Hund", "5", "1", "0", "0"}});
    EXPECT_EQ(fromFiveFieldListText(five), (QList<QStringList>{{"Hund", "5", "1", "0", "0"}}));
    // Four fields on each side of \x1D instead of five. The literal is split because a hex escape
    // swallows following hex digits: "\x1FB" would be read as one escape.
    QString four = QStringLiteral("A\x1F"
                                  "B\x1F"
                                  "C\x1F"
                                  "D\x1D"
                                  "1\x1F"
                                  "2\x1F"
                                  "3\x1F"
                                  "4\x1E");
    EXPECT_EQ(fromFiveFieldListText(four), QList<QStringList>{emptyRow()});
    EXPECT_EQ(fromFiveFieldListText(storeChargesText({})), QList<QStringList>{emptyRow()});
}

} // namespace

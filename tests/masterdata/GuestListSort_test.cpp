/*
 * Checks how guest rows are ordered by the column and direction that clicks on titles leave in a
 * GuestListSort. The helper sorts a copy of the rows with compare and returns the texts of one
 * column, so the clicks made before each call decide the result.
 */
#include "masterdata/GuestListSort.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Name, first name, zip code, city, guest number, mark.
const QList<QStringList> Rows = {
    {"müller", "Anna", "10", "Ort", "12", "G"},
    {"Abel", "Kai", "9", "Ort", "3", "G"},
    {"Zander", "Zoe", "D-100", "Ort", "100", "M"},
};

QStringList sortedColumn(GuestListSort &sort, int column, bool zipAsNumber)
{
    QList<QStringList> rows = Rows;
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList &first, const QStringList &second) {
        return sort.compare(first, second, zipAsNumber) < 0;
    });
    QStringList texts;
    for (const QStringList &row : rows)
        texts << row[column];
    return texts;
}

TEST(GuestListSort, NameSortsAscendingAtTheFirstClickAndFoldsOnlyAToZ)
{
    GuestListSort sort;
    EXPECT_EQ(sort.sortColumn(), 0);
    EXPECT_EQ(sortedColumn(sort, 0, false), (QStringList{"Abel", "müller", "Zander"}));
    sort.columnClicked(0);
    EXPECT_EQ(sortedColumn(sort, 0, false), (QStringList{"Abel", "müller", "Zander"}));
    sort.columnClicked(0);
    EXPECT_EQ(sortedColumn(sort, 0, false), (QStringList{"Zander", "müller", "Abel"}));
    EXPECT_LT(compareText("abc", "ABD"), 0);
    EXPECT_EQ(compareText("müller", "MüLLER"), 0);
    // Only A to Z are folded, so the L and l above match while Ü and ü stay different letters.
    EXPECT_NE(compareText("Ü", "ü"), 0);
}

TEST(GuestListSort, TheGuestNumberSortsDescendingAtItsFirstClick)
{
    GuestListSort sort;
    sort.columnClicked(4);
    EXPECT_EQ(sort.sortColumn(), 4);
    // As texts in descending order, "3" comes before "12" and "100", because the first differing
    // character decides.
    EXPECT_EQ(sortedColumn(sort, 4, false), (QStringList{"3", "12", "100"}));
    // Despite its name, zipAsNumber makes the guest numbers compare as numbers too.
    EXPECT_EQ(sortedColumn(sort, 4, true), (QStringList{"100", "12", "3"}));
    sort.columnClicked(4);
    EXPECT_EQ(sortedColumn(sort, 4, true), (QStringList{"3", "12", "100"}));
}

TEST(GuestListSort, ZipCodesAsNumbersPutNineBeforeTenAndFallBackToText)
{
    GuestListSort sort;
    sort.columnClicked(2);
    EXPECT_EQ(sortedColumn(sort, 2, false), (QStringList{"10", "9", "D-100"}));
    EXPECT_EQ(sortedColumn(sort, 2, true), (QStringList{"9", "10", "D-100"}));
    // A text that is no number compares as text with either neighbour.
    EXPECT_LT(sort.compare(Rows[0], Rows[2], true), 0);
    EXPECT_LT(sort.compare(Rows[1], Rows[0], true), 0);
}

TEST(GuestListSort, EqualRowsStayEqualInBothDirections)
{
    GuestListSort sort;
    sort.columnClicked(3);
    EXPECT_EQ(sort.compare(Rows[0], Rows[1], false), 0);
    sort.columnClicked(3);
    // Turning the direction must keep 0 for equal rows: a negative result both ways round would
    // break the strict ordering that std::stable_sort requires.
    EXPECT_EQ(sort.compare(Rows[0], Rows[1], false), 0);
}

} // namespace

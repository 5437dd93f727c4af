/*
 * Checks the order of result rows from the single cell up to the whole table. compareCells()
 * orders two texts by a kind, and sortRows() applies this to a first and a second key column while
 * the trailing sum rows stay at the end. Both the kind of a column and the number of trailing rows
 * depend on the list type, so the same rows and captions are run through several types.
 * keyColumn() supplies the column index for a caption.
 */
#include "reports/ResultSorting.h"

#include <gtest/gtest.h>

namespace {

using namespace ResultSorting;

// Kind 1 compares numbers with a decimal comma, kind 2 dates written day first, and kinds 0 and 7
// text. The expected value is exactly -1, 0 or 1.
struct CompareCase {
    const char *left;
    const char *right;
    int kind;
    int expected;
};

TEST(ResultSorting, ComparesCellsByTheirKind)
{
    // Several pairs would come out the other way as text: "9,50" stands after "10,00" there, and
    // "31.12.2006" after "01.01.2007".
    const CompareCase cases[] = {
        {"9,50", "10,00", 1, -1},
        {"10,00", "9,50", 1, 1},
        {"7", "7,00", 1, 0},
        {" - ", "10,00", 1, -1},     // no number: as text, a blank before the digits
        {"1.234,00", "2,00", 1, -1}, // no number with a thousands separator: as text
        {"31.12.2006", "01.01.2007", 2, -1},
        {"01.01.2007", "31.12.2006", 2, 1},
        {"kein Datum", "01.01.2007", 2, 1},
        {"abc", "ABC", 0, 0},
        {"Zoo", "Ärger", 0, -1},
        {"ärger", "ÄRGER", 0, 1}, // only A to Z fold their case
        {"Haus", "Hausboot", 0, -1},
        {"b", "a", 7, 1},
    };
    // The texts are read as UTF-8 because some contain umlauts, and the trace names the pair that
    // failed.
    for (const CompareCase &c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        EXPECT_EQ(compareCells(QString::fromUtf8(c.left), QString::fromUtf8(c.right), c.kind), c.expected);
    }
}

ResultTable tableOf(int listType, const QStringList &captions, const QList<QStringList> &rows, bool sumRows = false)
{
    ResultTable table;
    for (const QString &caption : captions)
        table.columns << ResultColumn{caption, 100, listType, 0};
    for (const QStringList &cells : rows) {
        ResultRow row;
        row.caption = cells.value(0);
        row.subItems = cells.mid(1);
        table.rows << row;
    }
    table.sumRows = sumRows;
    return table;
}

QStringList column(const ResultTable &table, int index)
{
    // Column 0 is the caption, so column n is sub item n - 1. A row with fewer cells than captions
    // gives an empty text.
    QStringList cells;
    for (const ResultRow &row : table.rows)
        cells << (index == 0 ? row.caption : row.subItems.value(index - 1));
    return cells;
}

// The amounts sort differently as numbers (9,50, 10,00, 100,00) and as text (10,00, 100,00, 9,50).
// "Seeblick" and "seeblick" count as equal, which leaves their order to the second key.
const QList<QStringList> BookingRows = {{"3", "Seeblick", "10,00"},
                                        {"1", "Alm", "9,50"},
                                        {"2", "seeblick", "100,00"},
                                        {"Summe:", " - ", "119,50"},
                                        {"Durchschnitt:", " - ", "39,83"}};

// The keys are the first column, the second column and whether the order is ascending. A second
// key of 0 means none, and equal rows then keep their order. The direction holds for both keys:
// {1, 2, false} puts "seeblick" with 100,00 before "Seeblick" with 10,00.
struct SortCase {
    const char *name;
    int listType;
    bool sumRows;
    QList<QStringList> rows;
    SortKeys keys;
    QStringList expected; // the captions after the sort
};

TEST(ResultSorting, SortsTheDataRowsAndKeepsTheTrailingRows)
{
    // Types 4 and 10 keep their last three rows in place without the sumRows flag, so only "b" and
    // "a" change places. In the other list the blank row is data and moves to the front, except
    // under type 12, which is not sorted at all.
    const QList<QStringList> paymentRows = {{"b"}, {"a"}, {""}, {""}, {"Summe: x"}};
    const QList<QStringList> unsummed = {{"c", "1"}, {"a", "2"}, {"d", "3"}, {"b", "4"}, {"", ""}};
    const SortCase cases[] = {
        {"booking list by amount", 2, true, BookingRows, {2, 0, true}, {"1", "3", "2", "Summe:", "Durchschnitt:"}},
        {"booking list descending by number",
         2,
         true,
         BookingRows,
         {0, 0, false},
         {"3", "2", "1", "Summe:", "Durchschnitt:"}},
        {"equal names by the second key",
         2,
         true,
         BookingRows,
         {1, 2, false},
         {"2", "3", "1", "Summe:", "Durchschnitt:"}},
        {"equal rows keep their order", 2, true, BookingRows, {1, 0, true}, {"1", "3", "2", "Summe:", "Durchschnitt:"}},
        {"invoice list, an unknown caption as text",
         3,
         true,
         BookingRows,
         {2, 0, false},
         {"1", "2", "3", "Summe:", "Durchschnitt:"}},
        {"unprinted invoices", 7, true, BookingRows, {2, 0, true}, {"1", "3", "2", "Summe:", "Durchschnitt:"}},
        {"a list without sum rows sorts every row", 2, false, unsummed, {0, 0, true}, {"", "a", "b", "c", "d"}},
        {"payment list", 4, false, paymentRows, {0, 0, true}, {"a", "b", "", "", "Summe: x"}},
        {"lodging statistics", 10, false, paymentRows, {0, 0, true}, {"a", "b", "", "", "Summe: x"}},
        {"persons per day", 11, false, unsummed, {0, 0, true}, {"", "a", "b", "c", "d"}},
        {"unknown list type", 12, false, unsummed, {0, 0, true}, {"c", "a", "d", "b", ""}},
        {"the first column as second key does nothing", 6, false, {{"b", "1"}, {"a", "1"}}, {1, 0, true}, {"b", "a"}},
    };
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Under type 3 the third caption is unknown and its amounts compare as text. Descending,
        // that gives 9,50, 100,00, 10,00, or the captions 1, 2, 3.
        ResultTable table =
            tableOf(c.listType, {"Buchungsnummer", "Vermietobjekt", "Abrechnungswert (Brutto)"}, c.rows, c.sumRows);
        sortRows(table, c.keys);
        EXPECT_EQ(column(table, 0), c.expected);
    }
}

TEST(ResultSorting, ReadsTheSameCaptionByItsListType)
{
    // "Personenanzahl" counts as a number in the booking list and as text in the invoice list.
    const QList<QStringList> rows = {{"10"}, {"9"}};
    ResultTable booking = tableOf(2, {"Personenanzahl"}, rows);
    sortRows(booking, {0, 0, true});
    EXPECT_EQ(column(booking, 0), (QStringList{"9", "10"}));
    ResultTable invoice = tableOf(3, {"Personenanzahl"}, rows);
    sortRows(invoice, {0, 0, true});
    EXPECT_EQ(column(invoice, 0), (QStringList{"10", "9"}));
}

TEST(ResultSorting, FindsAKeyByItsCaptionBehindInsertedColumns)
{
    // The occupancy inserts a column per person type before "Personen".
    ResultTable table = tableOf(9, {"Vermietobjekt", "Erwachsene", "Kinder", "Personen"},
                                {{"A", "1", "9", "10"}, {"B", "5", "4", "9"}, {"C", "2", "0", "2"}});
    // An unknown or empty caption gives 0, which is also the index of the first column, so the
    // result does not tell the two apart.
    EXPECT_EQ(keyColumn(table, "Personen"), 3);
    EXPECT_EQ(keyColumn(table, "Buchungen"), 0);
    EXPECT_EQ(keyColumn(table, QString()), 0);
    // The persons are 10, 9 and 2 for A, B and C. Compared as text they would give A, C, B.
    sortRows(table, {keyColumn(table, "Personen"), 0, true});
    EXPECT_EQ(column(table, 0), (QStringList{"C", "B", "A"}));
}

TEST(ResultSorting, CountsTrailingRowsByListType)
{
    // Five rows are more than any count expected below. Types 2 and 3 depend on the sumRows flag,
    // types 4 and 10 give three without it, and type 0 gives none even with it.
    const QList<QStringList> rows(5, QStringList{"x"});
    EXPECT_EQ(trailingRowCount(tableOf(2, {"Tage"}, rows, true)), 2);
    EXPECT_EQ(trailingRowCount(tableOf(3, {"Tage"}, rows, false)), 0);
    EXPECT_EQ(trailingRowCount(tableOf(4, {"Gast"}, rows)), 3);
    EXPECT_EQ(trailingRowCount(tableOf(10, {"Land"}, rows)), 3);
    EXPECT_EQ(trailingRowCount(tableOf(0, {"Gast"}, rows, true)), 0);
    EXPECT_EQ(trailingRowCount(ResultTable{}), 0);
    // An empty result gets no sum rows: its tab counts 0, not -3.
    EXPECT_EQ(trailingRowCount(tableOf(4, {"Gast"}, {})), 0);
    EXPECT_EQ(trailingRowCount(tableOf(10, {"Land"}, {})), 0);
    EXPECT_EQ(trailingRowCount(tableOf(2, {"Tage"}, {}, true)), 0);
}

} // namespace

/*
 * Checks how a result table becomes named print variables. A column's caption and list type give
 * the variable name, and writeListVariables() stores the cells of that column under it in one
 * group of the document service. RecordingDocumentService keeps what was written, so the tests
 * read the lists back by name. Values added before a print, or a second print into the same
 * recorder, show what is kept and what is replaced.
 */
#include "reports/ResultPrinting.h"

#include "support/RecordingDocumentService.h"

#include <gtest/gtest.h>

namespace {

using namespace ResultPrinting;

const QString Group = QStringLiteral("Liste (1)");

// Gives all columns the same list type, on which the variable names depend. The first cell of a
// row becomes its caption and the rest its sub items.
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

class ResultPrintingTest : public ::testing::Test {
protected:
    // The index operator adds a missing name with an empty list, so a variable that was not
    // written reads as empty. Tests that need to know whether a name exists ask count() instead.
    QStringList variable(const QString &name) { return documents.groups[Group][name]; }

    RecordingDocumentService documents;
};

TEST(ResultPrintingNames, StripsTheCloseMarkOrGivesNoGroup)
{
    EXPECT_EQ(stripCloseMark(QStringLiteral("Buchungsliste (3)   [X]")), "Buchungsliste (3)");
    // A title without the mark gives an empty text, not the title itself.
    EXPECT_EQ(stripCloseMark(QStringLiteral("Buchungsliste (3)")), "");
}

TEST(ResultPrintingNames, NamesColumnsByTheirListType)
{
    // The counter is passed by reference and numbers the person type columns. The three lookups
    // for list types 2 and 3 leave it at 1, "Erwachsene" takes 1 and "Kinder" takes 2, which
    // leaves 3.
    int counter = 1;
    EXPECT_EQ(getDocVariable(2, QStringLiteral("Mietwert"), counter), "SBOOK.RENTVAL");
    EXPECT_EQ(getDocVariable(3, QStringLiteral("Mietwert"), counter), "SINV.RENTVAL");
    EXPECT_EQ(getDocVariable(2, QStringLiteral("Unbekannt"), counter), "");
    EXPECT_EQ(getDocVariable(11, QStringLiteral("Erwachsene"), counter), "SPPD.PERSON1");
    EXPECT_EQ(getDocVariable(11, QStringLiteral("Kinder"), counter), "SPPD.PERSON2");
    EXPECT_EQ(counter, 3);
}

TEST_F(ResultPrintingTest, KeepsTheHeaderAndReplacesTheRows)
{
    documents.addValue(Group, SearchTitle, QStringLiteral("Buchungsliste"));
    documents.addValue(Group, SearchRentObjectGroup, QStringLiteral("Alle Appartments"));
    // An old row value under a name the print writes again. If it were kept, SBOOK.ID would read
    // "alt", "5", "4".
    documents.addValue(Group, QStringLiteral("SBOOK.ID"), QStringLiteral("alt"));
    writeListVariables(documents, Group, tableOf(2, {"Buchungsnummer"}, {{"5"}, {"4"}}));
    EXPECT_EQ(variable("SBOOK.ID"), (QStringList{"5", "4"}));
    EXPECT_EQ(variable(SearchTitle), QStringList{"Buchungsliste"});
    EXPECT_EQ(variable(SearchRentObjectGroup), QStringList{"Alle Appartments"});
    // Header names without a value before the print come out with one empty text, not with an
    // empty list.
    EXPECT_EQ(variable(SearchOwner), QStringList{""});
    EXPECT_EQ(variable(SearchType), QStringList{""});
}

TEST_F(ResultPrintingTest, WritesPaymentDetailsAsLinesExceptInTheSumRow)
{
    // List type 4 ends in three rows that are not data, here two blank ones and the sum, although
    // sumRows is false. The blank rows write nothing, and the last row goes to the SUM_ names with
    // its semicolon unchanged, while the data row gets a line break there.
    const ResultTable table =
        tableOf(4, {"Gast", "Zahlungsdetails"},
                {{"Muster", "01.01.2025 100,00;02.01.2025 50,00"}, {"", ""}, {"", ""}, {"Summe:", "a;b"}});
    writeListVariables(documents, Group, table);
    EXPECT_EQ(variable("SPAY.PAYMENT_DETAILS"), QStringList{"01.01.2025 100,00\n02.01.2025 50,00"});
    EXPECT_EQ(variable("SPAY.SUM_PAYMENT_DETAILS"), QStringList{"a;b"});
    EXPECT_EQ(variable("SPAY.SUM_GUEST"), QStringList{"Summe:"});
    EXPECT_EQ(variable("SPAY.GUEST"), QStringList{"Muster"});
}

TEST_F(ResultPrintingTest, PrintsTheLodgingSumsAsFullFigures)
{
    const ResultTable table = tableOf(10, {"Land", "Ankünfte", "Übernachtungen", "Eigentümerbetrag"},
                                      {{"DE", "3", "21", "100,00"},
                                       {"", "", "", ""},
                                       {"", "", "", ""},
                                       {"Summe:", "3", "Belegte Zimmertage: 14", "100,00"}});
    writeListVariables(documents, Group, table);
    EXPECT_EQ(variable("SLODG.COUNTRY"), QStringList{"DE"});
    EXPECT_EQ(variable("SLODG.FULL_ARRIVAL"), QStringList{"3"});
    // The sum cell under "Übernachtungen" holds "Belegte Zimmertage: 14". Its figure goes to
    // FULL_ROOMS without the label, and FULL_STAYS stays empty.
    EXPECT_EQ(variable("SLODG.FULL_ROOMS"), QStringList{"14"});
    EXPECT_EQ(variable("SLODG.FULL_STAYS"), QStringList{});
    EXPECT_EQ(variable("SLODG.FULL_EGT_AMOUNT"), QStringList{"100,00"});
}

TEST_F(ResultPrintingTest, RestartsThePersonTypesAtEveryPrint)
{
    const ResultTable table =
        tableOf(11, {"Datum", "Erwachsene", "Kinder", "Personen"}, {{"01.07.2025", "2", "1", "3"}});
    // The second pass writes into the same recorder. A person counter that ran on would create
    // SPPD.PERSON3, and rows that were added instead of replaced would give lists of two.
    for (int print = 0; print < 2; ++print) {
        writeListVariables(documents, Group, table);
        EXPECT_EQ(variable("SPPD.DATE"), QStringList{"01.07.2025"});
        EXPECT_EQ(variable("SPPD.PERSON_COUNT"), QStringList{"3"});
        EXPECT_EQ(variable("SPPD.PERSON1"), QStringList{"2"});
        EXPECT_EQ(variable("SPPD.PERSON2"), QStringList{"1"});
        EXPECT_EQ(documents.groups[Group].count(QStringLiteral("SPPD.PERSON3")), 0u);
    }
}

TEST_F(ResultPrintingTest, PrintsAListWithoutSumRowsAsData)
{
    // The last four bookings of a list without summed column are bookings, not sums.
    const ResultTable table = tableOf(7, {"Buchungsnummer"}, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    writeListVariables(documents, Group, table);
    EXPECT_EQ(variable("SOI.ASSIGNMENT_ID"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(documents.groups[Group].count(QStringLiteral("SOI.SUM_ASSIGNMENT_ID")), 0u);
}

} // namespace

/*
 * Checks the column tables behind the result lists: how many rows each list type has, what a
 * caption finds in them, and what single rows hold in full. getColumnTable hands out a row pointer
 * with a count, which captionsOf and the row cases index directly, while the lookup cases go
 * through getCompareType and getColumnAlignment with a list type and a caption. The tests share no
 * state and need no database.
 */
#include "reports/SearchColumns.h"

#include <gtest/gtest.h>

namespace {

// Keeps the table's order, so first and last in the result are the first and last column. The
// captions hold umlauts and are decoded as UTF-8. A type without a table has count 0, so its null
// row pointer is not touched and the list comes back empty.
QStringList captionsOf(qint8 listType)
{
    const SearchColumnTable table = getColumnTable(listType);
    QStringList captions;
    for (int row = 0; row < table.count; ++row)
        captions << QString::fromUtf8(table.rows[row].caption);
    return captions;
}

TEST(SearchColumns, EveryListTypeHasItsRowsAndNoOtherTypeHasAny)
{
    // The position is the list type: type 2 has 19 rows and type 11 has 2. Adding or removing a
    // column means changing the number here.
    const int counts[] = {14, 15, 19, 14, 11, 5, 12, 18, 5, 11, 4, 2};
    for (int type = 0; type < 12; ++type)
        EXPECT_EQ(getColumnTable(static_cast<qint8>(type)).count, counts[type]) << type;
    // The type is signed, so an upper bound alone would not do: -1 and -128 must give the same
    // empty table as 12, the first value past the last type.
    for (qint8 type : {qint8(12), qint8(-1), qint8(127), qint8(-128)}) {
        EXPECT_EQ(getColumnTable(type).rows, nullptr) << int(type);
        EXPECT_EQ(getColumnTable(type).count, 0) << int(type);
    }
    EXPECT_EQ(captionsOf(1).last(), QStringLiteral("nächste Anreise"));
    EXPECT_EQ(captionsOf(11), QStringList({QStringLiteral("Datum"), QStringLiteral("Personen")}));
}

// One caption looked up in the table of one list type. A caption the table does not hold is
// expected to give CompareText and AlignLeft, so a missing column sorts as text instead of
// failing.
struct LookupCase {
    qint8 listType;
    const char *caption;
    int compareKind;
    int alignment;
};

class ColumnLookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ColumnLookups, CompareKindAndAlignmentComeFromTheRowOfTheCaption)
{
    const LookupCase &c = GetParam();
    const QString caption = QString::fromUtf8(c.caption);
    EXPECT_EQ(getCompareType(c.listType, caption), c.compareKind);
    EXPECT_EQ(getColumnAlignment(c.listType, caption), c.alignment);
}

using namespace SearchColumns;

// Types 12 and -1 have no table at all, and "Tage", a number in type 2, falls back to left-aligned
// text there.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnLookups,
                         ::testing::Values(LookupCase{2, "Tage", CompareNumber, AlignRight},
                                           // Captions match exactly, case included.
                                           LookupCase{2, "tage", CompareText, AlignLeft},
                                           // The booking list has no invoice date.
                                           LookupCase{2, "Rechnungsdatum", CompareText, AlignLeft},
                                           LookupCase{3, "Rechnungsdatum", CompareDate, AlignCenter},
                                           LookupCase{3, "Mietwert", CompareNumber, AlignRight},
                                           LookupCase{3, "Gast", CompareText, AlignLeft},
                                           // The like columns differ between the tables, and the differences stand.
                                           LookupCase{3, "Personenanzahl", CompareText, AlignLeft},
                                           LookupCase{2, "Personenanzahl", CompareNumber, AlignRight},
                                           LookupCase{4, "Rechnungsdatum", CompareDate, AlignCenter},
                                           LookupCase{1, "nächste Anreise", CompareDate, AlignCenter},
                                           LookupCase{9, "zeitl. Auslastung", CompareText, AlignLeft},
                                           LookupCase{11, "Datum", CompareDate, AlignCenter},
                                           LookupCase{12, "Tage", CompareText, AlignLeft},
                                           LookupCase{-1, "Tage", CompareText, AlignLeft}));

// One complete expected row, found by its position from 0. Moving a row within its table breaks
// the case even if its content stays the same.
struct RowCase {
    qint8 listType;
    int row;
    sSearchColumn_t expected;
};

class ColumnRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(ColumnRows, RowsHoldTheirExpressionAliasJoinAndKinds)
{
    const RowCase &c = GetParam();
    // The position is not checked against the count, so it has to stay below it: 18 is the last
    // one possible for type 2 with its 19 rows.
    const sSearchColumn_t &row = getColumnTable(c.listType).rows[c.row];
    // EXPECT_STREQ compares the characters and tells a null pointer from an empty text, so a field
    // without a value has to be "" in the table.
    EXPECT_STREQ(row.caption, c.expected.caption);
    EXPECT_STREQ(row.sqlField, c.expected.sqlField);
    EXPECT_STREQ(row.docVar, c.expected.docVar);
    EXPECT_STREQ(row.sumVar, c.expected.sumVar);
    EXPECT_STREQ(row.avgVar, c.expected.avgVar);
    EXPECT_STREQ(row.resultAlias, c.expected.resultAlias);
    EXPECT_STREQ(row.joinClause, c.expected.joinClause);
    EXPECT_EQ(row.valueKind, c.expected.valueKind);
    EXPECT_EQ(row.compareKind, c.expected.compareKind);
}

// The rows differ in the fields they fill. "Tage" of types 2 and 7 reads the same two date
// columns, but its variables start with SBOOK in one and SOI in the other, and its valueKind is 1
// against 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnRows,
    ::testing::Values(
        RowCase{0,
                8,
                {"Information", "information, description", "SJD.INFORMATION", "", "", "INFORMATION_DESCRIPTION", "", 0,
                 0}},
        RowCase{
            2,
            4,
            {"Tage", "start_date, end_date", "SBOOK.DAYS", "SBOOK.SUM_DAYS", "SBOOK.DUR_DAYS", "DAYS_COUNT", "", 1, 1}},
        RowCase{2, 18, {"Leistungsdetails", "services", "SBOOK.SERVICE_DETAILS", "", "", "svdetails", "", 4, 0}},
        RowCase{3,
                0,
                {"Rechnungsnummer", "ai.company_invoice_id as COINVID, a.invoice_id", "SINV.ID", "", "", "invoice_id",
                 "LEFT JOIN ai ON a.invoice_id = ai.invoice_id", 1, 1}},
        RowCase{4, 10, {"Zahlungsdetails", "", "SPAY.PAYMENT_DETAILS", "", "", "", "", 1, 0}},
        RowCase{5,
                0,
                {"Vermietobjekt", "name", "SFREE.RENTOBJECT", "", "", "roname",
                 "LEFT JOIN ro ON a.rentobject = ro.rentobject_id", 1, 0}},
        RowCase{5, 4, {"Preis", "amount", "SFREE.AMOUNT", "", "", "remamount", "", 2, 1}},
        RowCase{6,
                2,
                {"Mitreisende", "cu.passengers", "SCU.PASSENGERS", "", "", "cupassengers",
                 "LEFT JOIN cu ON a.customer = cu.guest_id", 6, 0}},
        RowCase{
            7, 4, {"Tage", "start_date, end_date", "SOI.DAYS", "SOI.SUM_DAYS", "SOI.DUR_DAYS", "DAYS_COUNT", "", 5, 1}},
        RowCase{10, 3, {"Eigentümerbetrag", "", "SLODG.EGT_AMOUNT", "", "", "", "", 1, 1}}));

} // namespace

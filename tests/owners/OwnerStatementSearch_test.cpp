/*
 * Checks how the search for bookings to settle turns its criteria into SQL, rows, captions and a
 * total. Criteria built by quarter() go through a new OwnerStatementSearch to the database, and
 * the tests look at the statement's text, the booking numbers found or the formatted cells. Some
 * tests catch the statement actually run through the connection's OnSelectComplete hook, one of
 * them to inspect its query plan. The periods themselves are tested without a database.
 */
#include "OwnerSearchFixture.h"

#include "db/SearchIndexes.h"
#include "owners/OwnerStatementSearch.h"
#include "support/QueryPlans.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t QuarterStart = 1735689600; // 01.01.2025 00:00
// The last second still belongs to the period: 31 + 28 + 31 = 90 days of 86400 seconds, less one,
// after QuarterStart.
constexpr int64_t QuarterEnd = 1743465599;   // 31.03.2025 23:59:59

class OwnerStatementSearchTest : public OwnerSearchFixture {
protected:
    // By default the first quarter of 2025 for company 1, by arrival date, with bookings not yet
    // settled. The other references are 1 for departure, 2 for the booking date and 3 for the
    // invoice date.
    OwnerSearchCriteria quarter(int dateReference = 0,
                                OwnerSearchCriteria::Settled settled = OwnerSearchCriteria::Settled::Without)
    {
        OwnerSearchCriteria criteria;
        criteria.companyId = "1";
        // Quarters count from 0, so this is January to March.
        criteria.period = SettlementPeriod::ofQuarter(2025, 0);
        criteria.dateReference = dateReference;
        criteria.settled = settled;
        return criteria;
    }

    // The booking numbers found, in the statement's order.
    QStringList found(const OwnerSearchCriteria &criteria)
    {
        QStringList numbers;
        // Cell 6 holds the booking number. value() gives an empty text for a row that is too
        // short, so such a row shows up in the comparison instead of ending the test.
        for (const OwnerSearchRow &row : search().run(criteria).rows)
            numbers << row.cells.value(6);
        return numbers;
    }

    OwnerStatementSearch search() { return OwnerStatementSearch(*mainSql, companies); }

    CompanyRecords companies = companiesWithIds({"1", "2"});
};

// Quarters and months count from 0: quarter 3 is October to December, month 1 is February. The
// Februaries cover the leap year rules: 2000 is divisible by 400 and has 29 days, 2100 is
// divisible by 100 but not by 400 and has 28.
TEST(SettlementPeriodTest, DaysQuartersAndMonthsEndWithTheLastSecondOfTheirLastDay)
{
    const SettlementPeriod q1 = SettlementPeriod::ofQuarter(2025, 0);
    EXPECT_EQ(q1.start, QuarterStart);
    EXPECT_EQ(q1.end, QuarterEnd);
    struct Case {
        SettlementPeriod period;
        QDate first;
        QDate last;
    };
    const Case cases[] = {
        {SettlementPeriod::ofQuarter(2025, 3), {2025, 10, 1}, {2025, 12, 31}},
        {SettlementPeriod::ofQuarter(2024, 1), {2024, 4, 1}, {2024, 6, 30}},
        {SettlementPeriod::ofMonth(2024, 1), {2024, 2, 1}, {2024, 2, 29}},
        {SettlementPeriod::ofMonth(2025, 1), {2025, 2, 1}, {2025, 2, 28}},
        {SettlementPeriod::ofMonth(2000, 1), {2000, 2, 1}, {2000, 2, 29}},
        {SettlementPeriod::ofMonth(2100, 1), {2100, 2, 1}, {2100, 2, 28}},
        {SettlementPeriod::ofMonth(2025, 11), {2025, 12, 1}, {2025, 12, 31}},
        {SettlementPeriod::ofDays({2025, 6, 3}, {2025, 6, 3}), {2025, 6, 3}, {2025, 6, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(c.period.start, civilSecondsOf(c.first));
        // 86399 is 24 * 3600 - 1, the last second of the day whose midnight comes before it.
        EXPECT_EQ(c.period.end, civilSecondsOf(c.last) + 86399);
    }
}

// Pins the statement word for word. Company 1 also takes in bookings with an empty or null
// company, hence the list of '1' and ''. The left joins keep bookings that have no invoice row or
// no statement.
TEST_P(OwnerStatementSearchTest, TheStatementOfTheFirstCompanyAllOwnersNotSettled)
{
    EXPECT_EQ(OwnerStatementSearch::fieldList(),
              "a.assignment_id,a.rentobject,a.owner,a.owner_data,a.rentobject_data,a.invoice_id,a.ow_amount,"
              "a.start_date,a.end_date,ai.date_val,ai.invoice_id,oi.owner_invoice_id,oi.company_owner_invoice_id");
    const QString rest =
        "LEFT JOIN ai ON a.invoice_id = ai.invoice_id LEFT JOIN oi ON a.owner_invoice_id = oi.owner_invoice_id "
        "WHERE (a.owner_data IS NOT NULL ) AND (a.owner > 0 )  AND (COALESCE(a.company_id, '') IN ('1', ''))  AND "
        "(a.owner IS NOT NULL ) AND (a.guest_data IS NOT NULL ) AND (a.rentobject_data IS NOT "
        "NULL ) AND (a.type_val = 1) AND (a.invoice_id IS NOT NULL ) AND (a.invoice_id != 0) AND (a.start_date >= "
        "1735689600 AND a.start_date <= 1743465599) AND (a.invoice_id is NOT NULL AND a.invoice_id != '0' AND "
        "a.invoice_id != 0 ) AND (a.owner_invoice_id IS NULL OR a.owner_invoice_id = '0' OR a.owner_invoice_id = 0 ) "
        "ORDER BY a.owner,a.rentobject";
    EXPECT_EQ(search().statementRest(quarter()), rest);
    QString ran;
    mainSql->OnSelectComplete = [&](KxSQL *, const QString &query) { ran = query; };
    search().run(quarter());
    // The text between FROM and the joins is left open; the field list and the rest are compared
    // in full.
    EXPECT_TRUE(ran.startsWith("SELECT " + OwnerStatementSearch::fieldList() + " FROM ")) << ran.toStdString();
    EXPECT_TRUE(ran.contains(rest)) << ran.toStdString();
}

// Each quote in the id is doubled, so the whole text stays one literal and matches no company. A
// null id is treated like company 1.
TEST_P(OwnerStatementSearchTest, CompanyConditionQuotesTheId)
{
    OwnerSearchCriteria criteria = quarter();
    criteria.companyId = "2' OR '1'='1";
    EXPECT_TRUE(search().statementRest(criteria).contains("AND (COALESCE(a.company_id, '')='2'' OR ''1''=''1') "))
        << search().statementRest(criteria).toStdString();
    EXPECT_EQ(found(criteria), QStringList());
    criteria.companyId = QString();
    EXPECT_TRUE(search().statementRest(criteria).contains("AND (COALESCE(a.company_id, '') IN ('1', '')) "));
}

// Results come by owner and then rental object, not by booking number, which is why 9 stands
// before 3.
TEST_P(OwnerStatementSearchTest, FindsOnlyInvoicedBookingsOfThePeriodAndCompany)
{
    insertQuarter();
    EXPECT_EQ(found(quarter()), QStringList({"1", "2", "3"}));
    OwnerSearchCriteria second = quarter();
    second.companyId = "2";
    EXPECT_EQ(found(second), QStringList{"8"});
    // Booked on the period's last day at 10:00.
    EXPECT_EQ(found(quarter(2)), QStringList({"1", "2", "9", "3"}));
    // By departure all of the first quarter; by invoice date only the booking whose invoice row exists.
    EXPECT_EQ(found(quarter(1)), QStringList({"1", "2", "3"}));
    EXPECT_EQ(found(quarter(3)), QStringList{"1"});
}

// Booking 10 is the settled one; Both returns the two other results together.
TEST_P(OwnerStatementSearchTest, TheThreeSettlementChoices)
{
    insertQuarter();
    using S = OwnerSearchCriteria::Settled;
    EXPECT_EQ(found(quarter(0, S::Without)), QStringList({"1", "2", "3"}));
    EXPECT_EQ(found(quarter(0, S::With)), QStringList{"10"});
    EXPECT_EQ(found(quarter(0, S::Both)), QStringList({"1", "2", "3", "10"}));
}

TEST_P(OwnerStatementSearchTest, CellsOfTheRows)
{
    insertQuarter();
    const OwnerSearchResult result = search().run(quarter(0, OwnerSearchCriteria::Settled::Both));
    // The rows are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(result.rows.size(), 4);
    EXPECT_EQ(result.rows[0].caption, "Muster Max, Berlin");
    EXPECT_EQ(result.rows[0].cells,
              QStringList({"Haus Sonne", "101", "20.01.2025", "1,50", "10.01.2025", "17.01.2025", "1"}));
    // An 11-field snapshot, an invoice row missing.
    EXPECT_EQ(result.rows[1].cells, QStringList({"", "102", "-", "-0,50", "10.01.2025", "17.01.2025", "2"}));
    // A dash in place of the amount; the row is listed but adds nothing to the total.
    EXPECT_EQ(result.rows[2].cells.value(3), "-");
    // A settled booking has two more cells, for the numbers of its statement.
    EXPECT_EQ(result.rows[3].cells,
              QStringList({"Haus Sonne", "110", "-", "10,00", "10.01.2025", "17.01.2025", "10", "5", "3"}));
    // 1,50 - 0,50 + 10,00 = 11,00; without the settled booking 10 it is 1,00.
    EXPECT_DOUBLE_EQ(result.total, 11.0);
    const OwnerSearchResult unsettled = search().run(quarter());
    EXPECT_DOUBLE_EQ(unsettled.total, 1.0);
}

// The columns are found by name, so their order does not matter. A missing ID column or a snapshot
// without rows gives an empty caption, while empty values are enough: "Nur", no first name and no
// city become "Nur , ".
TEST_P(OwnerStatementSearchTest, CaptionNeedsNameFirstNameIdAndCity)
{
    insertBooking(1, {{"OWNER_DATA", miniTable({"NAME", "FIRSTNAME", "CITY"}, {{"Ohne", "Id", "Ort"}})}});
    insertBooking(2, {{"OWNER_DATA", miniTable({"ID", "NAME", "FIRSTNAME", "CITY"}, {})}});
    insertBooking(3, {{"OWNER_DATA", miniTable({"CITY", "ID", "FIRSTNAME", "NAME"}, {{"", "7", "", "Nur"}})}});
    const OwnerSearchResult result = search().run(quarter());
    ASSERT_EQ(result.rows.size(), 3);
    EXPECT_EQ(result.rows[0].caption, "");
    EXPECT_EQ(result.rows[1].caption, "");
    EXPECT_EQ(result.rows[2].caption, "Nur , ");
}

// One company holds most of an agency's bookings: the search reads them through an index of
// their dates or of their settlement, whichever company is chosen, never by the index of companies.
TEST_P(OwnerStatementSearchTest, TheSearchReadsTheBookingsByTheirDatesNotByTheIndexOfCompanies)
{
    if (GetParam() != TestDatabase::SQLite)
        GTEST_SKIP() << "the plans are SQLite's";
    // The indexes have to exist before the search runs, otherwise the plan could not choose
    // between them.
    SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
    insertQuarter();
    QString ran;
    mainSql->OnSelectComplete = [&](KxSQL *, const QString &query) { ran = query; };
    // Both companies are tried because their conditions differ: a list with the empty company for
    // 1, a plain comparison for 2.
    for (const char *company : {"1", "2"}) {
        SCOPED_TRACE(company);
        OwnerSearchCriteria criteria = quarter();
        criteria.companyId = QString::fromLatin1(company);
        search().run(criteria);
        const QStringList reads = planReads(*mainSql, ran, QStringLiteral("a"));
        // Without this check an empty plan would pass, since the loop below would have nothing to
        // compare.
        ASSERT_FALSE(reads.isEmpty()) << ran.toStdString();
        for (const QString &read : reads) {
            // SQLite writes SEARCH for a read through an index or key and SCAN for a walk through
            // the whole table.
            EXPECT_TRUE(read.startsWith(QStringLiteral("SEARCH "))) << read.toStdString();
            EXPECT_FALSE(read.contains(QStringLiteral("a_company_id"))) << read.toStdString();
        }
    }
    // The hook refers to the local variable ran, so it is taken off before that goes out of scope.
    mainSql->OnSelectComplete = nullptr;
}

// Runs the TEST_P cases once for each engine; the period test is a plain TEST and does not depend
// on it.
BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerStatementSearchTest);

} // namespace

#include "db/SearchIndexes.h"
#include "reports/ApartmentOccupancy.h"
#include "reports/FreePeriodSearch.h"
#include "reports/LodgingStatistics.h"
#include "reports/PersonsPerDay.h"
#include "reports/ReportStatisticsFixture.h"
#include "support/QueryPlans.h"

namespace {

// The statistics of a period on a database with the program's indexes: SQLite plans by the
// indexes alone, so a plan here is that of a large agency's database, where reading every booking
// on one side of the period costs what the whole table holds.
class StatisticsPlansTest : public ReportStatisticsTest {
protected:
    void SetUp() override
    {
        ReportStatisticsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
        addObject(1, "Anker", "2");
        addEntry({1, 1, at(2025, 2, 20), at(2025, 3, 4), persons({{"Erwachsene", "2"}})});
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &text) { statements << text; };
    }

    // Every statement searches the bookings by their period, never by the index of companies,
    // which holds most bookings of an agency under one company.
    void expectSearchesOnly(const char *what)
    {
        ASSERT_FALSE(statements.isEmpty()) << what;
        const QStringList sent = std::exchange(statements, {});
        const QString bookings = DBAdapter::getInstance().getTableName(DBTables::AS);
        const QString companyIndex =
            bookings + u'_' + DBAdapter::getInstance().getFieldName(DBTables::AS, QStringLiteral("COMPANY_ID"));
        for (const QString &statement : sent) {
            EXPECT_EQ(planScans(*mainSql, statement, bookings), QStringList())
                << what << ": " << statement.toStdString();
            for (const QString &read : planReads(*mainSql, statement, bookings))
                EXPECT_FALSE(read.contains(companyIndex)) << what << ": " << read.toStdString();
        }
    }

    QStringList statements;
};

TEST_P(StatisticsPlansTest, TheStatisticsReadTheBookingsAroundTheirPeriodThroughAnIndex)
{
    const QString from = day(2025, 3, 1);
    const QString to = day(2025, 3, 31);
    ApartmentOccupancy occupancy(*mainSql, DBAdapter::getInstance(), [] {});
    for (const QString &company : {QString(), QStringLiteral("2")}) {
        occupancy.build({from, to, QString(), QString(), companyFilter(company), {0, 1}});
        expectSearchesOnly("the apartment occupancy of a company");
    }
    EXPECT_EQ(occupancy.build({from, to, QString(), QString(), companyFilter(QString()), {0, 1}}).rows.size(), 1);
    expectSearchesOnly("the apartment occupancy");

    PersonsPerDay persons(*mainSql, DBAdapter::getInstance());
    for (const bool arrivals : {false, true}) {
        for (const bool departures : {false, true}) {
            const PersonsPerDayOptions options{arrivals, departures, true, true};
            persons.countDays(from, to, options, QString());
            expectSearchesOnly("the persons per day");
        }
    }

    LodgingStatistics lodging(*mainSql, DBAdapter::getInstance());
    EXPECT_EQ(lodging.count(from, to, QString()).roomDays, 4);
    expectSearchesOnly("the lodging statistics");

    FreePeriodSearch free(*mainSql, DBAdapter::getInstance(), *globals);
    EXPECT_EQ(free.build({from, to, QString(), QString(), {0, 1, 2}}).rows.size(), 1);
    expectSearchesOnly("the free periods");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// EXPLAIN QUERY PLAN is SQLite's, and only SQLite keeps the index of stay lengths the bounds read.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(StatisticsPlansTest, TestDatabase::SQLite);

} // namespace

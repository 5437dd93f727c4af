#include "ChartFakes.h"
#include "ChartRows.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BookingLookup.h"
#include "chart/FreePeriodCheck.h"
#include "net/NetControl.h"
#include "support/MainConnectionTest.h"
#include "support/QueryPlans.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

int64_t may(int day)
{
    return civilAt(2026, 5, day);
}

// A database the program created, with a few stays: SQLite plans its statements by the indexes
// alone, so the plan is that of a large agency's database.
class SearchPlansTest : public ProgramTablesTest {
protected:
    void SetUp() override
    {
        ProgramTablesTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (const auto &[id, name] : {std::pair{1, "Haus A"}, {2, "Haus B"}})
            insertRow(DBTables::RO, {{QStringLiteral("N:ID"), QString::number(id)}, {QStringLiteral("NAME"), name}});
        insertRow(DBTables::AS,
                  bookingRow(10, 1, may(3), may(10), 1,
                             {{QStringLiteral("N:CUSTOMER"), "7"}, {QStringLiteral("N:INVOICE_ID"), "77"}}));
        insertRow(DBTables::AS, bookingRow(11, 2, may(12), may(20)));
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &text) { statements << text; };
    }

    void expectSearchesOnly(const QString &what)
    {
        ASSERT_FALSE(statements.isEmpty()) << what.toStdString();
        for (const QString &statement : std::as_const(statements)) {
            QStringList scans = planScans(*mainSql, statement);
            // The payments each loaded booking counts are gathered, by index, into a table of
            // their own, which is then read whole.
            scans.removeAll(QStringLiteral("SCAN paid"));
            EXPECT_EQ(scans, QStringList()) << what.toStdString() << ": " << statement.toStdString();
        }
        statements.clear();
    }

    QStringList statements;
};

TEST_P(SearchPlansTest, TheChartsStatementsSearchThroughIndexes)
{
    ChartBench chart(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B")}}), 1, may(1));
    QTimer timer;
    BelegungsPlanInteraction drag(chart.model, chart.settings, &chart.host, timer);
    drag.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    chart.model.setInteraction(&drag);
    chart.model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    chart.paint(770, 160);
    expectSearchesOnly(QStringLiteral("the load"));

    chart.model.state().activeBookingId = 10;
    const auto &grid = chart.model.grid();
    TRect outline = grid[14][0].rect;
    outline.Right = grid[16][0].rect.Right;
    EXPECT_TRUE(drag.checkMoveEx(outline)) << "Haus A holds the stay of 3 to 10 May only";
    outline = grid[14][1].rect;
    outline.Right = grid[16][1].rect.Right;
    EXPECT_FALSE(drag.checkMoveEx(outline)) << "15 to 17 May in Haus B";
    expectSearchesOnly(QStringLiteral("a drag step"));

    FreePeriodCheck check(*mainSql, DBAdapter::getInstance());
    EXPECT_TRUE(check.checkDateRange(may(21), may(25), QStringLiteral("2")));
    expectSearchesOnly(QStringLiteral("the free-period check"));

    BookingLookup lookup(*mainSql, DBAdapter::getInstance());
    EXPECT_TRUE(lookup.byBookingNumber(QStringLiteral("10")));
    EXPECT_TRUE(lookup.byInvoiceNumber(QStringLiteral("77")));
    EXPECT_TRUE(lookup.byArrival(QStringLiteral("Haus B"), may(12)));
    EXPECT_EQ(lookup.bookingsOfGuest(7).size(), 1);
    expectSearchesOnly(QStringLiteral("the booking look-ups"));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Every read of the bookings holds both ends of the index range: the object and the end bounded
// from below and from above, so neither the history before the days nor the far future is read.
TEST_P(SearchPlansTest, TheLoadAndTheFreeCheckReadTheBookingsAroundTheirDaysOnly)
{
    ChartBench chart(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B")}}), 1, may(1));
    chart.model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    chart.paint(770, 160);
    FreePeriodCheck check(*mainSql, DBAdapter::getInstance());
    EXPECT_TRUE(check.checkDateRange(may(21), may(25), QStringLiteral("2")));
    EXPECT_FALSE(check.checkDateRange(may(10), may(14), QStringLiteral("2")));

    ASSERT_FALSE(statements.isEmpty());
    const QString bookings = DBAdapter::getInstance().getTableName(DBTables::AS);
    int reads = 0;
    for (const QString &statement : std::as_const(statements)) {
        for (const QString &line : planReads(*mainSql, statement, bookings)) {
            // The few long stays are read from the index of stay lengths, then every stay found
            // by a search of its id.
            if (line.contains(QStringLiteral("_stay_length (")) || line.endsWith(QStringLiteral("rowid=?)")))
                continue;
            ++reads;
            EXPECT_TRUE(line.startsWith(QStringLiteral("SEARCH ")) &&
                        line.endsWith(QStringLiteral("(rentobject=? AND end_date>? AND end_date<?)")))
                << line.toStdString() << "\n"
                << statement.toStdString();
        }
    }
    EXPECT_EQ(reads, 6) << "the load, its payments (those on the booking, on a booking of its invoice and on its "
                           "invoice) and two free checks";
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(SearchPlansTest, ThePeriodLockCheckSearchesThroughAnIndex)
{
    ManualClock clock;
    ErrorRecorder netErrors;
    std::unique_ptr<KxSQL> netSql = connect(netErrors);
    netSql->OnSelectComplete = mainSql->OnSelectComplete;
    NetControl net(
        std::move(netSql), clock, [](int) {}, SessionIdentity{QStringLiteral("OWN"), QStringLiteral("OWN/u")});
    ASSERT_TRUE(net.lockPeriod(may(3), may(6), 2));
    EXPECT_TRUE(net.isPeriodLocked(may(4), may(5), 2));
    EXPECT_EQ(net.getPeriodLockHolder(may(4), may(5), 2), QStringLiteral("OWN"));
    expectSearchesOnly(QStringLiteral("the period lock check"));
    EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
}

// EXPLAIN QUERY PLAN is SQLite's; the servers get the same indexes from the schema script.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(SearchPlansTest, TestDatabase::SQLite);

} // namespace

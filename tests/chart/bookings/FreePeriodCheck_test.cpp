/*
 * Checks two questions about the stored bookings: whether an object is free for a period, and
 * whether a reservation has reached its release day. Both are asked through a chart on the
 * database, the first also directly through FreePeriodCheck, and a counter tells how many selects
 * ran. Day values are in seconds, and a period may start on the day another ends. One test
 * compares the verdicts with a plain statement over a long history, another asks while the
 * database does not answer.
 */
#include "ChartFakes.h"
#include "LongHistory.h"
#include "chart/FreePeriodCheck.h"
#include "support/DatabaseOutage.h"
#include "support/MainConnectionTest.h"

#include <gtest/gtest.h>

namespace {

int64_t june(int day)
{
    return civilAt(2026, 6, day);
}

QString num(int64_t value)
{
    return QString::number(value);
}

// Haus A (1) holds a booking 1 to 8 June 2026; the other objects are set up per case.
class FreePeriodCheckTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        for (int id = 1; id <= 7; ++id)
            insertRow(DBTables::RO,
                      {{QStringLiteral("N:ID"), num(id)}, {QStringLiteral("NAME"), QStringLiteral("Haus %1").arg(id)}});
        addRow(1, 1, june(1), june(8), 1);
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &) { ++statements; };
    }

    void addRow(int id, int object, int64_t start, int64_t end, int type, const Columns &more = {})
    {
        Columns columns{{QStringLiteral("N:ID"), num(id)},
                        {QStringLiteral("N:RENTOBJECT"), num(object)},
                        {QStringLiteral("N:START_DATE"), num(start)},
                        {QStringLiteral("N:END_DATE"), num(end)},
                        {QStringLiteral("TYPE"), num(type)}};
        columns.append(more);
        insertRow(DBTables::AS, columns);
    }

    // The chart at 14:30 of the given day.
    std::unique_ptr<ChartBench> chartAt(int64_t day)
    {
        // 14:30 is 52200 seconds into the day, so a release date at midnight today has passed and
        // tomorrow's has not.
        auto chart = std::make_unique<ChartBench>(FakeApps::sized({3}), 1, day + 14 * 3600 + 30 * 60);
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        return chart;
    }

    int statements = 0;
};

TEST_P(FreePeriodCheckTest, APeriodIsFreeWhenNoRowOfTheObjectMeetsIt)
{
    addRow(2, 2, june(1), june(8), 5); // cancellation
    addRow(3, 3, june(1), june(8), 3); // allotment
    addRow(4, 4, june(1), june(8), 4); // block
    // Start and end are equal here, so the overlap rule (start before the period's end, end after
    // its start) does not hold for 20 to 22 June; the period is taken because the row starts on
    // its first day.
    addRow(5, 5, june(20), june(20), 1);
    const auto chart = chartAt(june(1));
    struct Case {
        const char *what;
        int64_t start;
        int64_t end;
        const char *object;
        bool free;
    };
    // A day shared by departure and arrival is free: for 8 to 15 June the booking's end, 8 June,
    // is not after the new start. Cancellations, allotments and blocks take the object just as
    // bookings do.
    const std::vector<Case> cases{
        {"arrival on the departure day", june(8), june(15), "1", true},
        {"departure on the arrival day", civilAt(2026, 5, 15), june(1), "1", true},
        {"across the departure", june(7), june(10), "1", false},
        {"the same period", june(1), june(8), "1", false},
        {"inside", june(2), june(5), "1", false},
        {"around", civilAt(2026, 5, 31), june(9), "1", false},
        {"another object", june(1), june(8), "6", true},
        {"a cancellation", june(2), june(5), "2", false},
        {"an allotment", june(2), june(5), "3", false},
        {"a block", june(2), june(5), "4", false},
        {"a stored row of one day on the first day", june(20), june(22), "5", false},
        {"no rows of the object", june(2), june(5), "7", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chart->model.checkDateRange(c.start, c.end, QString::fromLatin1(c.object)), c.free);
    }
    EXPECT_EQ(statements, static_cast<int>(cases.size()));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// For periods of one, two and 31 days on and around every entry's days, and one given end before
// start, an object is free exactly when the three branches alone found no row of it: before and
// after blocks reach into the far future.
TEST_P(FreePeriodCheckTest, APeriodIsFreeAsTheThreeBranchesAloneFoundAroundALongHistory)
{
    FreePeriodCheck check(*mainSql, DBAdapter::getInstance());
    const auto compare = [&](const std::vector<HistoryEntry> &entries) {
        for (const int64_t start : anchorDays(entries)) {
            // Added to the start: 0 gives a period that starts and ends on one day, 30 one over 31
            // days, -1 one that ends the day before it starts.
            for (const int64_t days : {0, 1, 30, -1}) {
                const int64_t end = start + days * 86400;
                for (int object = 1; object <= 4; ++object) {
                    SCOPED_TRACE(testing::Message() << start << " to " << end << " in " << object);
                    const QString s = num(start);
                    const QString e = num(end);
                    // The reference verdict: a row meets the period if it starts on the same day,
                    // ends on the same day or overlaps it. AND binds closer than OR, so the
                    // brackets around the three branches keep the object condition valid for each
                    // of them.
                    ASSERT_TRUE(
                        mainSql->Select("a", "a.assignment_id",
                                        " LEFT JOIN ro ON a.rentobject = ro.rentobject_id WHERE (a.start_date >= " + s +
                                            " AND a.start_date <= " + s + " OR a.end_date >= " + e +
                                            " AND a.end_date <= " + e + " OR a.start_date < " + e +
                                            " AND a.end_date > " + s + ") AND ro.rentobject_id = " + num(object)));
                    // Read before the check below, which runs its own statement on the same
                    // connection and would replace this result.
                    const bool freeBefore = !mainSql->isDataAvailable();
                    EXPECT_EQ(check.checkDateRange(start, end, num(object)), freeBefore);
                }
            }
        }
    };
    const auto add = [&](const std::vector<HistoryEntry> &entries) {
        for (const HistoryEntry &entry : entries)
            addRow(entry.id, entry.object, entry.start, entry.end, entry.type);
    };
    std::vector<HistoryEntry> entries = longHistory();
    add(entries);
    compare(entries);
    // This entry ends before it starts, so it does not overlap 10 to 11 May and is met through its
    // start day.
    EXPECT_FALSE(check.checkDateRange(civilAt(2026, 5, 10), civilAt(2026, 5, 11), "4"))
        << "the entry starting on 10 May and ending in 2021";
    EXPECT_FALSE(check.checkDateRange(civilAt(2022, 1, 1), civilAt(2022, 1, 2), "1")) << "the stay from 2019";
    const std::vector<HistoryEntry> blocks = farFutureBlocks();
    add(blocks);
    entries.insert(entries.end(), blocks.begin(), blocks.end());
    compare(entries);
    EXPECT_FALSE(check.checkDateRange(civilAt(2035, 1, 1), civilAt(2035, 1, 2), "2")) << "the block until 2037";
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// A check the database does not answer is told, neither as free nor as taken; once it answers,
// the same checks give their verdicts.
TEST_P(FreePeriodCheckTest, ACheckTheDatabaseDoesNotAnswerIsToldInsteadOfAVerdict)
{
    FreePeriodCheck check(*mainSql, DBAdapter::getInstance());
    DatabaseOutage outage(*db, *mainSql);
    struct Case {
        int64_t start;
        int64_t end;
        bool free;
    };
    // One period that is taken and one that is free, so that neither verdict can pass for the
    // answer that did not come.
    for (const Case &c : {Case{june(2), june(5), false}, Case{june(20), june(25), true}}) {
        // The verdict given during the outage is dropped by the callback; what counts here is the
        // message.
        const QString told = outage.toldDuring([&] { check.checkDateRange(c.start, c.end, "1"); });
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
        EXPECT_EQ(check.checkDateRange(c.start, c.end, "1"), c.free);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(FreePeriodCheckTest, AnIdThatIsNoWholeNumberIsNotFreeWithoutAStatement)
{
    const auto chart = chartAt(june(1));
    // 10 to 12 June is free in object 1, so the answer false comes from the id. The counter stays
    // at 0, so none of these texts reaches the database in a select.
    for (const char *id : {"x", "", "1 OR 1=1", "1'", "0x1"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(chart->model.checkDateRange(june(10), june(12), QString::fromLatin1(id)));
    }
    EXPECT_EQ(statements, 0);
}

TEST_P(FreePeriodCheckTest, AReservationIsDueFromItsReleaseDay)
{
    const int64_t today = june(10);
    struct Case {
        const char *what;
        int type;
        int64_t freeDate;
        bool due;
    };
    // The chart stands at 14:30 on 10 June. Type 2 is a reservation and is due once its release
    // date is not later than that; 0 counts as long past. The same row as type 1 is a booking and
    // is not due, although its release date has passed.
    const std::vector<Case> cases{
        {"released today", 2, today, true},
        {"released tomorrow", 2, today + 86400, false},
        {"released on 0", 2, 0, true},
        {"released in the past, now a booking", 1, today - 86400, false},
        {"released yesterday", 2, today - 86400, true},
    };
    const auto chart = chartAt(today);
    EXPECT_FALSE(chart->model.proceedAllFreeReservations()) << "the booking of Haus 1 has no release date";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the row added next as the sole one, so it alone decides the answer, and makes id
        // 10 free again.
        ASSERT_TRUE(mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::AS), QString()));
        addRow(10, 2, june(20), june(27), c.type, {{QStringLiteral("N:FREEDATE"), num(c.freeDate)}});
        EXPECT_EQ(chart->model.proceedAllFreeReservations(), c.due);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(FreePeriodCheckTest, AReservationWithoutReleaseDateIsNotDue)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString table = dictionary.getTableName(DBTables::AS);
    ASSERT_TRUE(mainSql->Delete(table, QString()));
    addRow(10, 2, june(20), june(27), 2, {{QStringLiteral("N:FREEDATE"), QStringLiteral("NULL")}});
    // The stored value is read back, since an engine whose column refuses NULL would hold
    // something else and leave nothing to test.
    const QString freeDate = dictionary.getFieldName(DBTables::AS, QStringLiteral("FREEDATE"));
    ASSERT_TRUE(mainSql->Select(table, freeDate, QString()));
    mainSql->getDataSet().first();
    if (!mainSql->getDataSet().field(0).isNull())
        GTEST_SKIP() << "this engine's column does not admit NULL";
    EXPECT_FALSE(chartAt(june(10))->model.proceedAllFreeReservations());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(FreePeriodCheckTest);

} // namespace

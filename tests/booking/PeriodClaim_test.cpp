#include "ClaimTest.h"

#include "booking/PeriodClaim.h"
#include "support/DatabaseOutage.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <future>

namespace {

constexpr int64_t June10 = 1781049600;
constexpr int64_t June12 = June10 + 2 * 86400;
constexpr int64_t June14 = June10 + 4 * 86400;
constexpr int64_t June17 = June10 + 7 * 86400;

class PeriodClaimTest : public ClaimTest {
protected:
    PeriodClaim::Outcome store(RacingWorkstation &station, const PeriodLock &period,
                               std::optional<PeriodLock> openerLock = std::nullopt)
    {
        PeriodClaim claim(*station.sql, DBAdapter::getInstance(), *station.net);
        claim.setOpenerLock(openerLock);
        return claim.store(period, columnsOf(period));
    }

    static PeriodClaim::Columns columnsOf(const PeriodLock &period)
    {
        return {{"N:START_DATE", QString::number(period.start)},
                {"N:END_DATE", QString::number(period.end)},
                {"RENTOBJECT", QString::number(period.rentObject)},
                {"INFORMATION", "O'Brien"}};
    }
};

struct ClaimCase {
    const char *what;
    // What stands before the claim: a stored row 12.–14.06., another session's lock of it, the
    // own opener's lock of 10.–17.06. handed over or not.
    bool storedRow;
    bool otherLock;
    bool openerLock;
    bool handedOver;
    PeriodClaim::Outcome outcome;
};

TEST_P(PeriodClaimTest, OutcomesAndLocksLeftBehind)
{
    using Outcome = PeriodClaim::Outcome;
    const ClaimCase cases[] = {
        {"free", false, false, false, false, Outcome::Stored},
        {"free under the opener's lock", false, false, true, true, Outcome::Stored},
        {"own lock not handed over", false, false, true, false, Outcome::Locked},
        {"another session's lock", false, true, false, false, Outcome::Locked},
        {"a stored row inside", true, false, false, false, Outcome::Taken},
        {"a stored row inside, under the opener's lock", true, false, true, true, Outcome::Taken},
    };
    const PeriodLock period{June10, June17, RentObject};
    for (const ClaimCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM nca"));
        RacingWorkstation a(*connection, "A");
        RacingWorkstation b(*connection, "B");
        if (c.storedRow) {
            ASSERT_EQ(store(b, {June12, June14, RentObject}), Outcome::Stored);
        }
        if (c.otherLock) {
            ASSERT_TRUE(b.net->lockPeriod(June12, June14, RentObject));
        }
        if (c.openerLock) {
            ASSERT_TRUE(a.net->lockPeriod(June10, June17, RentObject));
        }
        const int rowsBefore = count("a");
        EXPECT_EQ(store(a, period, c.handedOver ? std::optional(period) : std::nullopt), c.outcome);
        EXPECT_EQ(count("a"), rowsBefore + (c.outcome == Outcome::Stored ? 1 : 0));
        EXPECT_EQ(count("nca"), (c.otherLock ? 1 : 0) + (c.openerLock ? 1 : 0));
        EXPECT_EQ(a.net->isPeriodLocked(June10, June17, RentObject), c.otherLock || c.openerLock);
        EXPECT_TRUE(a.errors.errors().isEmpty()) << a.errors.told();
    }
    // The quote of the name reached the row as it was typed.
    EXPECT_TRUE(column("SELECT information FROM a").contains("O'Brien"));
}

TEST_P(PeriodClaimTest, WithoutNumberNothingIsStoredAndTheLockIsGivenBack)
{
    RacingWorkstation other(*connection, "B");
    ASSERT_TRUE(other.net->lockName("AS"));
    RacingWorkstation station(*connection, "A");
    RushingClock rushing;
    std::unique_ptr<KxSQL> netSql = connection->connect();
    station.net = std::make_unique<NetControl>(
        std::move(netSql), rushing, [](int) {}, SessionIdentity{"A", "PC-A/user"});
    EXPECT_EQ(store(station, {June10, June17, RentObject}), PeriodClaim::Outcome::NoNumber);
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("nca"), 0);
}

TEST_P(PeriodClaimTest, StoredRowCarriesTheDrawnNumber)
{
    RacingWorkstation station(*connection, "A");
    PeriodClaim claim(*station.sql, DBAdapter::getInstance(), *station.net);
    ASSERT_EQ(claim.store({June10, June12, RentObject}, {{"N:START_DATE", QString::number(June10)},
                                                         {"N:END_DATE", QString::number(June12)},
                                                         {"RENTOBJECT", QString::number(RentObject)}}),
              PeriodClaim::Outcome::Stored);
    EXPECT_GT(claim.storedId(), 0);
    EXPECT_EQ(column("SELECT assignment_id FROM a"), QStringList{QString::number(claim.storedId())});
    // The departure day is the next guest's arrival day.
    ASSERT_EQ(claim.store({June12, June14, RentObject}, {{"N:START_DATE", QString::number(June12)},
                                                         {"N:END_DATE", QString::number(June14)},
                                                         {"RENTOBJECT", QString::number(RentObject)}}),
              PeriodClaim::Outcome::Stored);
    EXPECT_EQ(count("a"), 2);
}

// Days after 19.01.2038 count more seconds than 32 bits hold: the stay is stored and read back
// exactly, its period lock holds its own days, and the free check finds it.
TEST_P(PeriodClaimTest, AStayAfter2038IsStoredExactlyAndKeepsItsPeriod)
{
    constexpr int64_t July1of2040 = 2224713600;
    constexpr int64_t July10of2040 = July1of2040 + 9 * Day;
    constexpr int64_t July15of2040 = July1of2040 + 14 * Day;
    constexpr int64_t July20of2040 = July1of2040 + 19 * Day;
    RacingWorkstation a(*connection, "A");
    RacingWorkstation b(*connection, "B");

    ASSERT_EQ(store(a, {July1of2040, July15of2040, RentObject}), PeriodClaim::Outcome::Stored);
    EXPECT_EQ(column("SELECT start_date FROM a"), QStringList{QString::number(July1of2040)});
    EXPECT_EQ(column("SELECT end_date FROM a"), QStringList{QString::number(July15of2040)});

    EXPECT_EQ(store(b, {July10of2040, July20of2040, RentObject}), PeriodClaim::Outcome::Taken);
    EXPECT_EQ(store(b, {July15of2040, July20of2040, RentObject}), PeriodClaim::Outcome::Stored);
    ASSERT_TRUE(a.net->lockPeriod(July1of2040, July10of2040, RentObject));
    EXPECT_EQ(column("SELECT start_date FROM nca"), QStringList{QString::number(July1of2040)});
    EXPECT_TRUE(b.net->isPeriodLocked(July1of2040 + Day, July1of2040 + 2 * Day, RentObject));
    EXPECT_FALSE(b.net->isPeriodLocked(July15of2040, July20of2040, RentObject));
    EXPECT_EQ(count("a"), 2);
    EXPECT_TRUE(a.errors.errors().isEmpty()) << a.errors.told();
    EXPECT_TRUE(b.errors.errors().isEmpty()) << b.errors.told();
}

// The database stops answering while a claim holds its period lock, and its release from the
// claim's guard meets the same outage: on SQLite another workstation writes from the moment the
// claim's number is drawn (a wait for the counter's lock would take the outage for another
// workstation holding it); on a server both of the workstation's connections are ended before the
// row's second statement. The claim stops with the outage told, nothing is stored, and the lock
// left behind is written to the trace and given back at the session's next tick.
TEST_P(PeriodClaimTest, AReleaseTheDatabaseDoesNotAnswerIsGivenBackByTheSessionsCleanUp)
{
    const QTemporaryDir folder;
    RacingWorkstation a(*connection, "A");
    RacingWorkstation b(*connection, "B");
    const QString tracePath = folder.filePath("sqldebug.log");
    a.netSql->setSQLDebugPath(tracePath);
    a.netSql->SetSQLMonActive(true);
    DatabaseOutage netOutage(*db, *a.netSql);
    DatabaseOutage mainOutage(*db, *a.sql);
    const bool onSqlite = db->engine() == TestDatabase::SQLite;
    // On SQLite after the counter's two writes: its advance and its lock's release.
    int counterWrites = 0;
    if (onSqlite) {
        a.netSql->OnUpdateComplete = [&](KxSQL *, const QString &) {
            if (++counterWrites == 2)
                ASSERT_TRUE(netOutage.begin());
        };
    }
    const PeriodLock period{June10, June17, RentObject};
    PeriodClaim claim(*a.sql, DBAdapter::getInstance(), *a.net);
    const QString told = toldByOutage([&] {
        claim.store(period, columnsOf(period), [&](int) {
            if (onSqlite)
                return;
            ASSERT_TRUE(mainOutage.begin());
            ASSERT_TRUE(netOutage.begin());
            a.sql->Select("a", "*", QString());
        });
    });
    EXPECT_TRUE(netOutage.tells(told)) << told.toStdString();
    netOutage.end();

    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("nca"), 1);
    QFile trace(tracePath);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(trace.readAll()).contains("Zeitraumsperre nicht freigegeben"));
    EXPECT_EQ(store(b, period), PeriodClaim::Outcome::Locked);

    a.net->tick();
    EXPECT_EQ(count("nca"), 0);
    EXPECT_EQ(store(b, period), PeriodClaim::Outcome::Stored);
    EXPECT_TRUE(a.errors.errors().isEmpty()) << a.errors.told();
    EXPECT_TRUE(a.netErrors.errors().isEmpty()) << a.netErrors.told();
}

// Workstations in threads of their own store random overlapping periods of one object at once.
TEST_P(PeriodClaimTest, CompetingWorkstationsNeverShareANight)
{
    constexpr int Stations = 4;
    constexpr int Attempts = 12;
    std::vector<std::future<int>> done;
    for (int n = 0; n < Stations; ++n) {
        done.push_back(std::async(std::launch::async, [this, n] {
            RacingWorkstation station(*connection, QStringLiteral("S%1").arg(n));
            QRandomGenerator random(1000 + n);
            int stored = 0;
            for (int attempt = 0; attempt < Attempts; ++attempt) {
                const int64_t start = June10 + random.bounded(20) * Day;
                const PeriodLock period{start, start + (1 + random.bounded(6)) * Day, RentObject};
                stored += store(station, period) == PeriodClaim::Outcome::Stored ? 1 : 0;
            }
            return stored;
        }));
    }
    int stored = 0;
    for (auto &station : done)
        stored += station.get();
    EXPECT_GT(stored, 0);
    EXPECT_EQ(count("a"), stored);
    ASSERT_TRUE(mainSql->Query("SELECT start_date, end_date FROM a ORDER BY start_date"));
    KxDataSet &rows = mainSql->getDataSet();
    int64_t previousEnd = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        EXPECT_GE(rows.field(0).asLargeInt(), previousEnd) << "two rows share a night";
        previousEnd = rows.field(1).asLargeInt();
    }
    EXPECT_EQ(count("nca"), 0);
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(PeriodClaimTest);
// Where the server commits nothing by itself, or ends a transaction at its first lock wait.
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(PeriodClaimTest, "MySQL --autocommit=0",
                                           "MySQL --innodb-rollback-on-timeout=ON");

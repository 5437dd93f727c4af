// One workstation's long work on the shared database (a widening of a table's columns at the first
// start after an upgrade) while another saves: the save waits for it beyond the answer limit,
// says that it waits for the other workstation's adjustment, and is stored once after it; no
// outage is told. The mark goes with its session, so a workstation that died holds no one.
#include "CoordinationTest.h"

#include "db/DatabaseWait.h"
#include "db/IndexBuildBeside.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/ServerAnswerLimit.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SharedLongWork.h"
#include "db/SqlDialect.h"
#include "db/SqliteDialect.h"
#include "db/SqliteIndexBuildBeside.h"
#include "support/DatabaseOutage.h"
#include "support/HeldRowChange.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {

using namespace std::chrono_literals;

// Short for a test, long enough for a busy machine's answers.
constexpr std::chrono::seconds TestAnswerLimit{3};
// How long a third workstation's open transaction holds the table, the widening waiting for it and
// every later write waiting behind the widening.
constexpr std::chrono::milliseconds WideningHeld{7000};
// A database file's busy wait, shortened as far as a wait is still told; and how long another
// workstation's transaction holds the file beyond it.
constexpr std::chrono::milliseconds TestBusyWait = DatabaseWait::NoticeDelay + std::chrono::milliseconds(1000);
constexpr std::chrono::milliseconds FileHeld = TestBusyWait + std::chrono::milliseconds(2000);

class NetLongWork : public CoordinationTest {
protected:
    void SetUp() override
    {
        ServerAnswerLimit::set(TestAnswerLimit);
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_TRUE(
            observer->Execute(QStringLiteral("CREATE TABLE cu (ID INTEGER NOT NULL PRIMARY KEY, "
                                             "NAME VARCHAR(40), NUM INTEGER)") +
                              (db->engine() == TestDatabase::MySQL ? QStringLiteral(" ENGINE=InnoDB") : QString())));
        ASSERT_TRUE(observer->Execute("INSERT INTO cu (ID, NAME, NUM) VALUES (1, 'Gast 1', 1)"));
        ASSERT_TRUE(observer->Execute("INSERT INTO cu (ID, NAME, NUM) VALUES (2, 'Gast 2', 2)"));
        DatabaseWait::setNotice([this](const QString &awaited) { told << awaited; });
    }
    void TearDown() override
    {
        SharedLongWork::install({}, {});
        SharedLongWork::setMarksQuery(QString());
        DatabaseWait::setNotice(nullptr);
        CoordinationTest::TearDown();
        ServerAnswerLimit::set(ServerAnswerLimit::Standard);
    }

    // The workstation whose writes look for the others' long work, as the program's start installs.
    static void findLongWorkThrough(Workstation &saving)
    {
        SharedLongWork::install([](bool) {}, [&saving] { return saving.net->anotherLongWork(); });
        SharedLongWork::setMarksQuery(saving.net->anotherLongWorkQuery());
    }

    bool widenWaitsForTheTable()
    {
        const QString waiting =
            QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'ALTER TABLE cu%' "
                           "AND STATE LIKE '%metadata lock%'");
        for (int look = 0; look < 500; ++look) {
            if (column(waiting).value(0) == "1")
                return true;
            QThread::msleep(10);
        }
        return false;
    }

    QStringList told;
};

// How a save reaches the row the widening holds: an update alone, or as a booking's save does, a
// read that locks the row in its transaction first.
enum class SaveWay { Update, LockedReadThenUpdate };

bool save(KxSQL &on, SaveWay way)
{
    if (way == SaveWay::Update)
        return on.Update("cu", "NAME", "Gast 2b", "WHERE ID = 2");
    KxSqlTransaction scope(on, TransactionMode::Write);
    return scope.isActive() && on.Select("cu", "NAME", "WHERE ID = 2" + on.dialect().rowLockClause()) &&
           on.Update("cu", "NAME", "Gast 2b", "WHERE ID = 2") && scope.commit();
}

class NetLongWorkSave : public NetLongWork {
protected:
    // Another workstation widens the table while this one saves: the save waits beyond the answer
    // limit, told once as the other's adjustment, and is stored after it.
    void saveWhileWidening(SaveWay way)
    {
        if (db->engine() != TestDatabase::MySQL)
            GTEST_SKIP() << "only MariaDB holds a table's writes while it widens a column, copying the table";
        Workstation &widening = network->add("SESSION-A");
        Workstation &saving = network->add("SESSION-B");
        network->run(3);
        findLongWorkThrough(saving);
        std::unique_ptr<KxSQL> savesOn = connection->connect();
        ASSERT_TRUE(savesOn);
        ErrorRecorder saveErrors;
        saveErrors.attachTo(*savesOn);

        std::optional<HeldRowChange> third;
        third.emplace(*db, QStringLiteral("UPDATE cu SET NAME = 'anders' WHERE ID = 1"), WideningHeld,
                      HeldRowChange::End::Rollback);
        ASSERT_EQ(third->error(), QString());
        widening.net->markLongWork(true);
        std::atomic<bool> widened = false;
        QThread *widen = QThread::create([&] {
            // The widening workstation's connection, in the thread that uses it.
            const std::unique_ptr<KxSQL> widensOn = connection->connect();
            const ServerAnswerLimit::LongWork changingTheSchema;
            widened = widensOn && widensOn->Execute(QStringLiteral("ALTER TABLE cu MODIFY NUM bigint(20)"));
        });
        widen->start();
        const auto joined = qScopeGuard([&] {
            widen->wait();
            delete widen;
        });
        ASSERT_TRUE(widenWaitsForTheTable());

        QElapsedTimer saveTime;
        saveTime.start();
        EXPECT_TRUE(save(*savesOn, way));
        const qint64 waited = saveTime.elapsed();
        // The figure of the longest wait of a save during a first start after an upgrade, at this scale.
        RecordProperty("saveWaitMs", static_cast<int>(waited));
        widening.net->markLongWork(false);

        EXPECT_GT(waited, std::chrono::milliseconds(TestAnswerLimit).count()) << "the save waited for the widening";
        EXPECT_EQ(told, QStringList{SharedLongWork::text()});
        EXPECT_TRUE(saveErrors.errors().isEmpty()) << saveErrors.told();
        ASSERT_TRUE(observer->Query("SELECT NAME FROM cu WHERE ID = 2"));
        EXPECT_EQ(observer->getDataSet().field(0).asString(), "Gast 2b");
        third.reset();
        widen->wait();
        EXPECT_TRUE(widened);
    }
};

TEST_P(NetLongWorkSave, AnUpdateWaitsForAnotherWorkstationsWideningBeyondTheAnswerLimitAndIsStoredAfterIt)
{
    saveWhileWidening(SaveWay::Update);
}

TEST_P(NetLongWorkSave, ABookingsLockedReadWaitsForAnotherWorkstationsWideningBeyondTheAnswerLimitToo)
{
    saveWhileWidening(SaveWay::LockedReadThenUpdate);
}

// Another workstation's transaction holds the database file longer than the busy wait while this
// one saves: where that workstation marked its long work (the first start's index build), the save
// waits for it, told once that it waits for the other's adjustment, and is stored after it; else
// the save gives up at the busy wait, told that another workstation writes, as the database not
// answering.
TEST_P(NetLongWorkSave, ASaveOnADatabaseFileWaitsForAnotherWorkstationsMarkedLongWorkBeyondTheBusyWait)
{
    if (db->engine() != TestDatabase::SQLite)
        GTEST_SKIP() << "only a database file holds every other write for one writer's transaction";
    Workstation &working = network->add("SESSION-A");
    Workstation &saving = network->add("SESSION-B");
    network->run(3);
    findLongWorkThrough(saving);
    const std::chrono::milliseconds busyWaitBefore = SqliteDialect::busyWait();
    SqliteDialect::setBusyWait(TestBusyWait);
    const auto restored = qScopeGuard([&] { SqliteDialect::setBusyWait(busyWaitBefore); });

    struct Case {
        bool marked;
        bool stored;
        QString told;
    };
    for (const Case &held : {Case{true, true, SharedLongWork::text()}, Case{false, false, DatabaseWait::busyText()}}) {
        SCOPED_TRACE(held.marked ? "marked long work" : "an unmarked write");
        std::unique_ptr<KxSQL> savesOn = connection->connect();
        ASSERT_TRUE(savesOn);
        ASSERT_TRUE(observer->Update("cu", "NAME", "Gast 2", "WHERE ID = 2"));
        told.clear();
        working.net->markLongWork(held.marked);
        bool saved = false;
        QString outage;
        qint64 saveTook = 0;
        {
            // The marking workstation's build: its transaction holds the file, readers read on.
            const HeldRowChange building(*db, QStringLiteral("UPDATE cu SET NUM = NUM + 1 WHERE ID = 1"), FileHeld,
                                         HeldRowChange::End::Commit);
            ASSERT_EQ(building.error(), QString());
            QElapsedTimer saveTime;
            saveTime.start();
            outage = toldByOutage([&] { saved = save(*savesOn, SaveWay::Update); });
            // Before the hold's end, which the scope's end waits for.
            saveTook = saveTime.elapsed();
        }
        working.net->markLongWork(false);

        EXPECT_EQ(saved, held.stored);
        EXPECT_EQ(outage.isEmpty(), held.stored) << outage.toStdString();
        EXPECT_EQ(told, QStringList{held.told});
        if (held.stored)
            EXPECT_GT(saveTook, TestBusyWait.count()) << "the save waited beyond the busy wait";
        else
            EXPECT_LT(saveTook, FileHeld.count()) << "the save gave up at the busy wait";
        ASSERT_TRUE(observer->Query("SELECT NAME FROM cu WHERE ID = 2"));
        EXPECT_EQ(observer->getDataSet().field(0).asString(), held.stored ? "Gast 2b" : "Gast 2");
    }
}

TEST_P(NetLongWork, AMarkGoesWithItsSessionAndOnlyTheOthersSeeIt)
{
    Workstation &working = network->add("SESSION-A");
    Workstation &other = network->add("SESSION-B");
    network->run(3);
    working.net->markLongWork(true);
    EXPECT_TRUE(other.net->anotherLongWork());
    EXPECT_FALSE(working.net->anotherLongWork()) << "its own work is no other workstation's";
    working.net->markLongWork(false);
    EXPECT_FALSE(other.net->anotherLongWork());

    working.net->markLongWork(true);
    working.stopped = true;
    EXPECT_TRUE(network->run(120, [&] { return !other.net->anotherLongWork(); }))
        << "a workstation that died holds no one's writes";
}

// The first start's index build beside the window, where it holds the other workstations' writes
// while an index is built (a database file's every write, Firebird's to the index's table): its
// mark stands from before its first index until it has ended, so that their writes meanwhile wait
// for it as for long work. MariaDB builds without holding them, unmarked.
TEST_P(NetLongWork, TheBuildBesideIsMarkedWhileItHoldsTheOtherWorkstationsWrites)
{
    Workstation &building = network->add("SESSION-A");
    Workstation &other = network->add("SESSION-B");
    network->run(3);
    SharedLongWork::install([&building](bool running) { building.net->markLongWork(running); }, {});
    // The index held as a large table's, the other workstation looking meanwhile.
    SqliteIndexBuildBeside::setHoldBeforeCommit(1500ms);
    ServerIndexBuildBeside::setPauseBeforeEach(1500ms);
    const auto unheld = qScopeGuard([] {
        SqliteIndexBuildBeside::setHoldBeforeCommit(0ms);
        ServerIndexBuildBeside::setPauseBeforeEach(0ms);
    });
    const bool holdsWrites = db->engine() != TestDatabase::MySQL;
    const QString statement = building.sql->dialect().missingIndexStatement("cu_num", "cu", {"NUM"});
    std::unique_ptr<IndexBuildBeside> build =
        IndexBuildBeside::forConnection(*building.sql, {{"cu_num", "cu", {"NUM"}, false, {statement}}});
    bool finished = false;
    IndexBuildBeside::Failures refused;
    build->start({}, [&](const IndexBuildBeside::Failures &failures) {
        finished = true;
        refused = failures;
    });

    QList<bool> markedWhileBuilding;
    const QDeadlineTimer deadline(30s);
    while (!finished && !deadline.hasExpired()) {
        markedWhileBuilding << other.net->anotherLongWork();
        QTest::qWait(100);
    }
    ASSERT_TRUE(finished);
    EXPECT_TRUE(refused.isEmpty()) << refused.first().reason.toStdString();
    EXPECT_GT(markedWhileBuilding.size(), 3);
    EXPECT_EQ(markedWhileBuilding.count(holdsWrites), markedWhileBuilding.size()) << "from the build's start on";
    EXPECT_FALSE(other.net->anotherLongWork()) << "removed once the build has ended";
    EXPECT_TRUE(other.errors.errors().isEmpty()) << other.errors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetLongWork);
BRELVO_INSTANTIATE_ENGINE_TESTS(NetLongWorkSave);

} // namespace

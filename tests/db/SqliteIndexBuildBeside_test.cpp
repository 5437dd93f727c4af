#include "db/SqliteIndexBuildBeside.h"

#include "support/HeldSqliteWrite.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr auto LongWait = 60s;

// An index of the test's table, made by the one statement.
SearchIndexes::Index index(const QString &name, const QString &statement)
{
    return {name, QStringLiteral("t"), {}, false, {statement}};
}

// A database file with a table of rows and a connection of the test's own on it, the program's
// other connection beside the build.
class SqliteIndexBuildBesideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_file = m_folder.filePath(QStringLiteral("agency.sqlite"));
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_database.setDatabaseName(m_file);
        ASSERT_TRUE(m_database.open());
        run("CREATE TABLE t (id INTEGER PRIMARY KEY, a INT, b TEXT)");
        run("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
            "INSERT INTO t (a, b) SELECT x % 97, 'row ' || x FROM n");
    }

    void TearDown() override
    {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    void run(const QString &statement)
    {
        QSqlQuery query(m_database);
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    QStringList indexes()
    {
        QSqlQuery query(m_database);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")));
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    }

    qint64 rows()
    {
        QSqlQuery query(m_database);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM t")) && query.next());
        return query.value(0).toLongLong();
    }

    std::unique_ptr<SqliteIndexBuildBeside> build(const QList<SearchIndexes::Index> &indexes,
                                                  std::chrono::milliseconds busyWait = LongWait,
                                                  const SessionRefresh &session = {})
    {
        auto building = std::make_unique<SqliteIndexBuildBeside>(
            m_file, indexes, QStringList{QStringLiteral("PRAGMA cache_size = -2000")}, busyWait);
        building->keepSession(session);
        building->start([this](int number, int count) { told << QStringLiteral("%1 von %2").arg(number).arg(count); },
                        [this](const QList<SearchIndexes::Failure> &failures) {
                            finished = true;
                            refused = failures;
                        });
        return building;
    }

    bool waitForFinish()
    {
        return QTest::qWaitFor([this] { return finished; }, 30000);
    }

    QTemporaryDir m_folder;
    QString m_file;
    const QString m_name = QUuid::createUuid().toString();
    QSqlDatabase m_database;
    QStringList told;
    bool finished = false;
    QList<SearchIndexes::Failure> refused;
};

const QList<SearchIndexes::Index> ThreeIndexes{
    index("t_a", "CREATE INDEX IF NOT EXISTS t_a ON t(a)"),
    index("t_b", "CREATE INDEX IF NOT EXISTS t_b ON t(b)"),
    index("t_ab", "CREATE INDEX IF NOT EXISTS t_ab ON t(a, b) WHERE a > 10"),
};

// Each index is told before it is built and built in its turn, while the other connection writes
// and reads on: its rows are all kept, and the file is whole.
TEST_F(SqliteIndexBuildBesideTest, EachIndexIsBuiltInTurnWhileAnotherConnectionWritesAndReads)
{
    const auto building = build(ThreeIndexes);
    int written = 0;
    while (!finished && written < 200) {
        run(QStringLiteral("INSERT INTO t (a, b) VALUES (%1, 'beside')").arg(written++));
        EXPECT_GT(rows(), 0);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitForFinish());

    EXPECT_EQ(told, QStringList({"1 von 3", "2 von 3", "3 von 3"}));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(building->ended(), 3);
    EXPECT_EQ(indexes(), QStringList({"t_a", "t_ab", "t_b"}));
    EXPECT_EQ(rows(), 20000 + written);
    QSqlQuery check(m_database);
    ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    EXPECT_EQ(check.value(0).toString(), "ok");
}

// An index larger than the build's cache keeps its pages until its commit: another connection
// reads on throughout, and waits only for the commit. Its wait outlasts a commit on a busy machine
// but not the hold before the commit, which a build that wrote its pages early would lock it for.
TEST_F(SqliteIndexBuildBesideTest, AnotherConnectionReadsOnWhileAnIndexLargerThanTheCacheIsBuilt)
{
    run("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200000) "
        "INSERT INTO t (a, b) SELECT x % 97, printf('%060d', x) FROM n");
    QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name + QStringLiteral("-reader"));
    reader.setDatabaseName(m_file);
    reader.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    ASSERT_TRUE(reader.open());
    SqliteIndexBuildBeside::setHoldBeforeCommit(5s);
    {
        const auto noHold = qScopeGuard([] { SqliteIndexBuildBeside::setHoldBeforeCommit(0s); });
        const auto building = build({ThreeIndexes[1]});
        int reads = 0;
        while (!finished) {
            QSqlQuery query(reader);
            ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM t")) && query.next())
                << "read " << reads << ": " << query.lastError().text().toStdString();
            EXPECT_EQ(query.value(0).toLongLong(), 220000);
            ++reads;
            QTest::qWait(20);
        }
        EXPECT_TRUE(refused.isEmpty());
    }
    reader.close();
    reader = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name + QStringLiteral("-reader"));
    EXPECT_EQ(indexes(), QStringList({"t_b"}));
}

// A refused statement ends its index alone: it comes back with the index, the statement and the
// database's reason, and the indexes after it are built.
TEST_F(SqliteIndexBuildBesideTest, ARefusedIndexComesBackAndTheOthersAreBuilt)
{
    const auto building = build({index("t_missing", "CREATE INDEX t_missing ON t(no_such_column)"), ThreeIndexes[0]});
    ASSERT_TRUE(waitForFinish());

    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].index, "t_missing");
    EXPECT_EQ(refused[0].table, "t");
    EXPECT_EQ(refused[0].statement, "CREATE INDEX t_missing ON t(no_such_column)");
    EXPECT_TRUE(refused[0].reason.contains("no_such_column")) << refused[0].reason.toStdString();
    EXPECT_EQ(indexes(), QStringList({"t_a"}));
}

// The session row the build is given, which no other connection could write while an index holds
// the file, is refreshed with each index, a refused one's included: written where it is missing,
// updated from then on.
TEST_F(SqliteIndexBuildBesideTest, TheSessionGivenIsRefreshedWithEachIndex)
{
    run("CREATE TABLE s (id TEXT, refreshes INT)");
    const SessionRefresh session{QStringLiteral("UPDATE s SET refreshes = refreshes + 1 WHERE id = 'me'"),
                                 QStringLiteral("INSERT INTO s (id, refreshes) VALUES ('me', 1)")};
    const auto building =
        build({index("t_missing", "CREATE INDEX t_missing ON t(no_such_column)"), ThreeIndexes[0], ThreeIndexes[1]},
              LongWait, session);
    ASSERT_TRUE(waitForFinish());

    QSqlQuery query(m_database);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT id, refreshes FROM s")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "me");
    EXPECT_EQ(query.value(1).toInt(), 3);
    EXPECT_FALSE(query.next());
    EXPECT_EQ(indexes(), QStringList({"t_a", "t_b"}));
}

// A file that cannot be opened builds nothing: every index comes back with the reason, and every
// wait ends.
TEST_F(SqliteIndexBuildBesideTest, AFileThatCannotBeOpenedReturnsEveryIndexRefused)
{
    m_file = m_folder.filePath(QStringLiteral("missing/agency.sqlite"));
    const auto building = build(ThreeIndexes);
    building->waitForFirst(3);
    ASSERT_TRUE(waitForFinish());

    ASSERT_EQ(refused.size(), 3);
    for (const SearchIndexes::Failure &failure : refused) {
        EXPECT_FALSE(failure.reason.isEmpty());
        EXPECT_FALSE(failure.passes()) << "a refusal is for someone to act on";
    }
    EXPECT_EQ(refused[2].index, "t_ab");
}

// Another workstation's write is waited for: the index is built once it has ended. Held past the
// wait, the index comes back as the database said it, a hold that passes: the next start builds it.
TEST_F(SqliteIndexBuildBesideTest, AnotherConnectionsWriteIsWaitedForUpToTheWait)
{
    run("BEGIN IMMEDIATE");
    run("INSERT INTO t (a, b) VALUES (1, 'held')");
    {
        const auto building = build({ThreeIndexes[0]});
        ASSERT_TRUE(QTest::qWaitFor([this] { return !told.isEmpty(); }, 10000));
        run("COMMIT");
        ASSERT_TRUE(waitForFinish());
        EXPECT_TRUE(refused.isEmpty());
        EXPECT_EQ(indexes(), QStringList({"t_a"}));
    }
    finished = false;
    run("BEGIN IMMEDIATE");
    run("INSERT INTO t (a, b) VALUES (2, 'held')");
    const auto building = build({ThreeIndexes[1]}, 50ms);
    ASSERT_TRUE(waitForFinish());
    run("COMMIT");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].index, "t_b");
    EXPECT_TRUE(refused[0].reason.contains("locked")) << refused[0].reason.toStdString();
    EXPECT_TRUE(refused[0].passes());
    EXPECT_EQ(rows(), 20002);
}

// Ending it interrupts the statement in hand, however long it would run, and the wait for another
// workstation's write: the database lacks that index and those after it, holds those before, and
// takes the other connection's writes at once.
TEST_F(SqliteIndexBuildBesideTest, EndingItInterruptsTheIndexInHandAndLeavesTheRestForLater)
{
    const SearchIndexes::Index endless =
        index("t_endless", "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT COUNT(*) FROM n");
    {
        const auto building = build({ThreeIndexes[0], endless, ThreeIndexes[1]});
        ASSERT_TRUE(QTest::qWaitFor([this] { return told.size() == 2; }, 10000));
    }
    EXPECT_FALSE(finished);
    EXPECT_EQ(indexes(), QStringList({"t_a"}));
    run("INSERT INTO t (a, b) VALUES (1, 'after')");

    told.clear();
    run("BEGIN IMMEDIATE");
    run("INSERT INTO t (a, b) VALUES (2, 'held')");
    {
        const auto building = build({ThreeIndexes[1]});
        ASSERT_TRUE(QTest::qWaitFor([this] { return !told.isEmpty(); }, 10000));
    }
    run("COMMIT");
    EXPECT_EQ(indexes(), QStringList({"t_a"}));
    EXPECT_EQ(rows(), 20002);
}

// A wait for the first indexes ends once they are built, however long another workstation holds
// the file; the steps waiting for them run then, each once, in this thread; a step for indexes
// already ended runs at once.
TEST_F(SqliteIndexBuildBesideTest, AStepWaitingForTheFirstIndexesRunsOnceTheyHaveEnded)
{
    const HeldSqliteWrite held(m_file, 200ms);
    ASSERT_TRUE(held.began());
    const auto building = build(ThreeIndexes);
    QList<int> endedAtStep;
    building->whenEnded(2, [&] { endedAtStep << building->ended(); });
    building->waitForFirst(1);
    EXPECT_GE(building->ended(), 1);
    EXPECT_TRUE(indexes().contains("t_a"));
    ASSERT_TRUE(waitForFinish());
    EXPECT_EQ(endedAtStep, QList<int>({2}));
    building->whenEnded(3, [&] { endedAtStep << 3; });
    EXPECT_EQ(endedAtStep, QList<int>({2, 3}));
}

} // namespace

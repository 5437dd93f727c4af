// The session's keeper beside a window's connection: it writes the refresh once the window's thread
// falls quiet, ends within moments whatever the server does, and in an SQLite file never holds a
// lock a transaction of the window's connection could wait for.
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SessionKeeper.h"
#include "support/KxsqlEngineTest.h"
#include "support/SilentLink.h"

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

class SessionKeeperTest : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(QStringLiteral("CREATE TABLE kept (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
        ASSERT_TRUE(sql->Execute(QStringLiteral("INSERT INTO kept (ID, V) VALUES (1, 0)")));
    }

    // A refresh that counts its writes in the row.
    static SessionRefresh counting()
    {
        return {QStringLiteral("UPDATE kept SET V = V + 1 WHERE ID = 1"),
                QStringLiteral("INSERT INTO kept (ID, V) VALUES (1, 1)")};
    }

    // The refreshes written so far; -1 when the row could not be read.
    int written(KxSQL &reader) const
    {
        if (!reader.Select(QStringLiteral("kept"), QStringLiteral("V"), QStringLiteral("WHERE ID = 1")) ||
            !reader.isDataAvailable())
            return -1;
        return reader.getDataSet().field(0).asInteger();
    }

    // Waits, ticking nothing, until the keeper has written the refresh more often than given.
    bool writtenMoreThan(int writes)
    {
        const std::unique_ptr<KxSQL> reader = connection->connect();
        return QTest::qWaitFor([&] { return written(*reader) > writes; }, 20000);
    }
};

// The window's thread ticks once and falls quiet: the keeper writes the refresh, again and again.
TEST_P(SessionKeeperTest, WritesTheRefreshOnceTheWindowsThreadFallsQuiet)
{
    const std::unique_ptr<SessionKeeper> keeper = SessionKeeper::forConnection(*sql);
    keeper->ticked(counting());
    EXPECT_TRUE(writtenMoreThan(1));
}

// The window's connection is in a transaction that has read, as a list or a maintenance run reads
// before it writes, while the keeper's writes are due: its write then still goes through, and the
// keeper writes once the transaction has ended.
TEST_P(SessionKeeperTest, NeverMakesAWriteOfTheWindowsTransactionThatReadFirstFail)
{
    const std::unique_ptr<SessionKeeper> keeper = SessionKeeper::forConnection(*sql);
    keeper->ticked(counting());
    {
        KxSqlTransaction transaction(*sql);
        ASSERT_EQ(written(*sql), 0);
        // Through the keeper's first writes that fall due, the file read by the transaction.
        std::this_thread::sleep_for(5s);
        ASSERT_TRUE(sql->Execute(QStringLiteral("INSERT INTO kept (ID, V) VALUES (2, 0)"))) << errors.told();
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_TRUE(writtenMoreThan(0));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SessionKeeperTest);

// A server that falls silent while the keeper writes: the keeper's end comes within moments,
// leaving the write to the server, and not at the answer's limit.
class SessionKeeperOnASilentServer : public SessionKeeperTest {
protected:
    void SetUp() override
    {
        SessionKeeperTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        link = std::make_unique<SilentLink>(db->host(), db->port());
        linked = connection->connectThrough(*link);
        ASSERT_TRUE(linked);
    }

    void TearDown() override
    {
        linked.reset();
        link.reset();
        SessionKeeperTest::TearDown();
    }

    std::unique_ptr<SilentLink> link;
    std::unique_ptr<KxSQL> linked;
};

TEST_P(SessionKeeperOnASilentServer, EndsWithinMomentsWhileItsWriteWaitsForTheServer)
{
    auto keeper = SessionKeeper::forConnection(*linked);
    keeper->ticked(counting());
    ASSERT_TRUE(writtenMoreThan(0));
    link->silence();
    link->silenceNewConnections(SilentLink::NewConnections::Silent);
    // Past the keeper's next write, which waits for the silent server.
    std::this_thread::sleep_for(7s);

    QElapsedTimer ending;
    ending.start();
    keeper.reset();
    EXPECT_LT(ending.elapsed(), 5000);
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(SessionKeeperOnASilentServer, TestDatabase::MySQL, TestDatabase::Firebird);

} // namespace

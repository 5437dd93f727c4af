// A lock whose write the server holds past the answer limit: the watchdog cuts the workstation's
// connection, and the server may still make the write afterwards. No row of the live session may
// be left standing by it, or it refuses the workstation's own commands (a period lock its
// bookings of that period) for as long as the program runs. MariaDB, which goes on with a
// statement whose client has gone; the write is held by a trigger that waits while a test
// connection holds a lock (a wait for the lock itself would end when the client goes, and the
// write go on at once).
#include "CoordinationTest.h"

#include "db/ServerAnswerLimit.h"
#include "support/DatabaseOutage.h"
#include "support/SilentLink.h"

#include <QSqlQuery>
#include <chrono>
#include <thread>

namespace {

constexpr int64_t August1 = 1754006400;
constexpr int64_t August8 = August1 + 7 * 86400;
constexpr int RentObject = 7;
// Short for a test, long enough for a busy machine's answers.
constexpr std::chrono::seconds TestAnswerLimit{3};

// A lock of one kind: the table of its row, the write that takes it there (a period lock's
// insert, a free named lock's update), how it is taken (true when taken) and given back.
struct LockKind {
    const char *what;
    const char *table;
    const char *write;
    std::function<bool(NetControl &)> take;
    std::function<void(NetControl &)> release;
};

const LockKind lockKinds[] = {
    {"period lock", "nca", "INSERT", [](NetControl &net) { return net.lockPeriod(August1, August8, RentObject); },
     [](NetControl &net) { net.unlockPeriod(August1, August8, RentObject); }},
    {"named lock", "nci", "UPDATE", [](NetControl &net) { return net.lockName("SAISONS"); },
     [](NetControl &net) { net.unlockName("SAISONS"); }},
};

class NetCutStatement : public CoordinationTest {
protected:
    void SetUp() override
    {
        ServerAnswerLimit::set(TestAnswerLimit);
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        network->add("OTHER").net->tick();
        ASSERT_NO_FATAL_FAILURE(addHolderBehindLink());
        holder->tick();
        // The named lock's row stands, free.
        ASSERT_TRUE(holder->lockName("SAISONS"));
        holder->unlockName("SAISONS");
        // Every lock's write waits while the test holds the lock.
        for (const LockKind &kind : lockKinds) {
            ASSERT_TRUE(observer->Execute(QStringLiteral("CREATE TRIGGER %1_held BEFORE %2 ON %1 FOR EACH ROW "
                                                         "WHILE IS_FREE_LOCK('%3') = 0 DO DO SLEEP(0.05); END WHILE")
                                              .arg(kind.table, kind.write, holdName())));
        }
        holding = db->open(QStringLiteral("lock-write-hold"));
        ASSERT_TRUE(holding.isOpen());
    }

    void TearDown() override
    {
        EXPECT_EQ(holderErrors.tags(), QStringList());
        holder.reset();
        if (holding.isValid()) {
            holding.close();
            holding = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("lock-write-hold"));
        }
        CoordinationTest::TearDown();
        link.reset();
        ServerAnswerLimit::set(ServerAnswerLimit::Standard);
    }

    // HOLDER reaches the server through a link that can stop passing new connections.
    void addHolderBehindLink()
    {
        link = std::make_unique<SilentLink>(db->host(), db->port());
        std::unique_ptr<KxSQL> sql = connection->connectThrough(*link, KxsqlTestConnection::AfterLink::BackToServer);
        ASSERT_TRUE(sql);
        holderErrors.attachTo(*sql);
        holder = std::make_unique<NetControl>(
            std::move(sql), holderClock, [](int) {},
            SessionIdentity{QStringLiteral("HOLDER"), QStringLiteral("PC-2/user")});
    }

    // The server's locks by name are the whole server's: each test's database names its own.
    QString holdName() const { return QStringLiteral("brelvo_held_") + db->databaseName(); }

    bool hold(const char *function)
    {
        QSqlQuery query(holding);
        return query.exec(QStringLiteral("SELECT %1('%2'%3)")
                              .arg(function, holdName(), function == std::string("GET_LOCK") ? ", 0" : "")) &&
               query.next() && query.value(0).toInt() == 1;
    }

    // HOLDER takes the lock; its write waits on the server and is cut at the limit, the failure
    // told. The connection that would end it on the server is made, or cannot be.
    void cutTheWrite(const LockKind &kind, bool stopReachesTheServer)
    {
        ASSERT_TRUE(hold("GET_LOCK"));
        if (!stopReachesTheServer)
            link->silenceNewConnections(SilentLink::NewConnections::Unanswered);
        const QString told = toldByOutage([&] { kind.take(*holder); });
        link->silenceNewConnections(SilentLink::NewConnections::Pass);
        ASSERT_FALSE(told.isEmpty());
        ASSERT_EQ(writesHeld(), stopReachesTheServer ? 0 : 1) << "the write goes on on the server";
    }

    int writesHeld()
    {
        // The server shows the trigger's statement in hand.
        return column(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = 'DO SLEEP(0.05)' AND DB = '%1'").arg(db->databaseName()))
            .value(0)
            .toInt();
    }

    // Until the server has made or ended the held write.
    void releaseTheWrite()
    {
        ASSERT_TRUE(hold("RELEASE_LOCK"));
        for (int look = 0; look < 200 && writesHeld() > 0; ++look)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(writesHeld(), 0);
    }

    int rowsOfHolder(const LockKind &kind) { return count(kind.table, "WHERE lck = 'HOLDER'"); }

    // The lock is the workstation's to take again, and after that every workstation's.
    void expectTheLockFree(const LockKind &kind)
    {
        EXPECT_EQ(rowsOfHolder(kind), 0);
        EXPECT_TRUE(kind.take(*holder));
        kind.release(*holder);
        EXPECT_EQ(rowsOfHolder(kind), 0);
        NetControl &other = *network->workstations()[0].net;
        EXPECT_TRUE(kind.take(other));
        kind.release(other);
    }

    std::unique_ptr<SilentLink> link;
    WorkstationClock holderClock{SimulatedNetwork::StartTime, 30};
    ErrorRecorder holderErrors;
    std::unique_ptr<NetControl> holder;
    QSqlDatabase holding;
};

// The server is asked to end the write at the cut; where it cannot be asked, the next tick's
// connection ends it before it gives the lock back. Either way the write never lands, least of all
// behind the give-back, which would leave the row to the live session.
TEST_P(NetCutStatement, ACutWriteIsEndedBeforeTheNextTickGivesItBack)
{
    for (const LockKind &kind : lockKinds) {
        for (const bool stopReachesTheServer : {true, false}) {
            SCOPED_TRACE(kind.what);
            SCOPED_TRACE(stopReachesTheServer ? "stop at the cut" : "stop refused at the cut");
            ASSERT_NO_FATAL_FAILURE(cutTheWrite(kind, stopReachesTheServer));
            holder->tick();
            ASSERT_NO_FATAL_FAILURE(releaseTheWrite());
            expectTheLockFree(kind);
            holder->tick();
            EXPECT_EQ(rowsOfHolder(kind), 0);
        }
    }
}

// The server made the write after the cut, while the workstation could not reach it: once it
// can, its next tick gives the row back.
TEST_P(NetCutStatement, AWriteTheServerMadeAfterTheCutIsGivenBackAtTheNextTick)
{
    for (const LockKind &kind : lockKinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_NO_FATAL_FAILURE(cutTheWrite(kind, false));
        link->silenceNewConnections(SilentLink::NewConnections::Unanswered);
        EXPECT_FALSE(toldByOutage([&] { holder->tick(); }).isEmpty());
        ASSERT_NO_FATAL_FAILURE(releaseTheWrite());
        EXPECT_EQ(rowsOfHolder(kind), 1) << "the server made the write after the cut";
        link->silenceNewConnections(SilentLink::NewConnections::Pass);
        holder->tick();
        expectTheLockFree(kind);
    }
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(NetCutStatement, TestDatabase::MySQL);

} // namespace

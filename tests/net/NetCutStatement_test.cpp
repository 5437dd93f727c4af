// A period lock whose insert the server holds past the answer limit: the watchdog cuts the
// workstation's connection, and the server may still make the insert afterwards. No row of the
// live session may be left standing by it, or it refuses the workstation's own bookings of that
// period for as long as the program runs. MariaDB, which goes on with a statement whose client
// has gone; the insert is held by a trigger that waits while a test connection holds a lock (a
// wait for the lock itself would end when the client goes, and the insert go on at once).
#include "CoordinationTest.h"

#include "db/ServerAnswerLimit.h"
#include "platform/IniFile.h"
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
const QString HoldName = QStringLiteral("brelvo_nca_insert_held");

class NetCutStatement : public CoordinationTest {
protected:
    void SetUp() override
    {
        ServerAnswerLimit::set(TestAnswerLimit);
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // Every insert into nca waits while the test holds the lock.
        ASSERT_TRUE(observer->Execute(QStringLiteral("CREATE TRIGGER nca_insert_held BEFORE INSERT ON nca FOR EACH "
                                                     "ROW WHILE IS_FREE_LOCK('%1') = 0 DO DO SLEEP(0.05); END WHILE")
                                          .arg(HoldName)));
        network->add("OTHER").net->tick();
        ASSERT_NO_FATAL_FAILURE(addHolderBehindLink());
        holder->tick();
        holding = db->open(QStringLiteral("nca-insert-hold"));
        ASSERT_TRUE(holding.isOpen());
    }

    void TearDown() override
    {
        EXPECT_EQ(holderErrors.tags(), QStringList());
        holder.reset();
        if (holding.isValid()) {
            holding.close();
            holding = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("nca-insert-hold"));
        }
        CoordinationTest::TearDown();
        link.reset();
        ServerAnswerLimit::set(ServerAnswerLimit::Standard);
    }

    // HOLDER reaches the server through a link that can stop passing new connections.
    void addHolderBehindLink()
    {
        link = std::make_unique<SilentLink>(db->host(), db->port());
        ASSERT_NE(link->port(), 0);
        IniFile list(connection->folder().filePath("data/connections.ini"), IniFile::Access::Private);
        const QString direct = list.readString(KxsqlTestConnection::EntryName, "Host", QString());
        ASSERT_TRUE(
            list.writeString(KxsqlTestConnection::EntryName, "Host", QStringLiteral("127.0.0.1:%1").arg(link->port())));
        std::unique_ptr<KxSQL> sql = connection->connect();
        ASSERT_TRUE(list.writeString(KxsqlTestConnection::EntryName, "Host", direct));
        ASSERT_TRUE(sql);
        holderErrors.attachTo(*sql);
        holder = std::make_unique<NetControl>(
            std::move(sql), holderClock, [](int) {},
            SessionIdentity{QStringLiteral("HOLDER"), QStringLiteral("PC-2/user")});
    }

    bool hold(const char *function)
    {
        QSqlQuery query(holding);
        return query.exec(QStringLiteral("SELECT %1('%2'%3)")
                              .arg(function, HoldName, function == std::string("GET_LOCK") ? ", 0" : "")) &&
               query.next() && query.value(0).toInt() == 1;
    }

    // HOLDER locks the period; its insert waits on the server and is cut at the limit, the failure
    // told. The connection that would end it on the server is made, or cannot be.
    void cutTheInsert(bool stopReachesTheServer)
    {
        ASSERT_TRUE(hold("GET_LOCK"));
        if (!stopReachesTheServer)
            link->silenceNewConnections(SilentLink::NewConnections::Unanswered);
        const QString told = toldByOutage([&] { holder->lockPeriod(August1, August8, RentObject); });
        link->silenceNewConnections(SilentLink::NewConnections::Pass);
        ASSERT_FALSE(told.isEmpty());
        ASSERT_EQ(insertsWaiting(), stopReachesTheServer ? 0 : 1) << "the insert goes on on the server";
    }

    int insertsWaiting()
    {
        // The server shows the trigger's statement in hand.
        return column("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = 'DO SLEEP(0.05)'")
            .value(0)
            .toInt();
    }

    // Until the server has made or ended the held insert.
    void awaitTheInsertsEnd()
    {
        for (int look = 0; look < 200 && insertsWaiting() > 0; ++look)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(insertsWaiting(), 0);
    }

    int rowsOfHolder() { return count("nca", "WHERE lck = 'HOLDER'"); }

    // The period is the workstation's to lock again, and after that every workstation's.
    void expectThePeriodFree()
    {
        EXPECT_EQ(rowsOfHolder(), 0);
        EXPECT_FALSE(holder->isPeriodLocked(August1, August8, RentObject));
        EXPECT_TRUE(holder->lockPeriod(August1, August8, RentObject));
        holder->unlockPeriod(August1, August8, RentObject);
        EXPECT_EQ(rowsOfHolder(), 0);
        NetControl &other = *network->workstations()[0].net;
        EXPECT_TRUE(other.lockPeriod(August1, August8, RentObject));
        other.unlockPeriod(August1, August8, RentObject);
    }

    std::unique_ptr<SilentLink> link;
    WorkstationClock holderClock{SimulatedNetwork::StartTime, 30};
    ErrorRecorder holderErrors;
    std::unique_ptr<NetControl> holder;
    QSqlDatabase holding;
};

// The server is asked to end the insert at the cut; where it cannot be asked, the next tick's
// connection ends it before it gives the lock back. Either way the insert never lands, least of all
// behind the give-back, which would leave the row to the live session.
TEST_P(NetCutStatement, ACutInsertIsEndedBeforeTheNextTickGivesItBack)
{
    for (const bool stopReachesTheServer : {true, false}) {
        SCOPED_TRACE(stopReachesTheServer ? "stop at the cut" : "stop refused at the cut");
        ASSERT_NO_FATAL_FAILURE(cutTheInsert(stopReachesTheServer));
        holder->tick();
        ASSERT_TRUE(hold("RELEASE_LOCK"));
        ASSERT_NO_FATAL_FAILURE(awaitTheInsertsEnd());
        expectThePeriodFree();
        holder->tick();
        EXPECT_EQ(rowsOfHolder(), 0);
    }
}

// The server made the insert after the cut, while the workstation could not reach it: once it
// can, its next tick gives the row back.
TEST_P(NetCutStatement, AnInsertTheServerMadeAfterTheCutIsGivenBackAtTheNextTick)
{
    ASSERT_NO_FATAL_FAILURE(cutTheInsert(false));
    link->silenceNewConnections(SilentLink::NewConnections::Unanswered);
    EXPECT_FALSE(toldByOutage([&] { holder->tick(); }).isEmpty());
    ASSERT_TRUE(hold("RELEASE_LOCK"));
    ASSERT_NO_FATAL_FAILURE(awaitTheInsertsEnd());
    EXPECT_EQ(rowsOfHolder(), 1) << "the server made the insert after the cut";
    link->silenceNewConnections(SilentLink::NewConnections::Pass);
    holder->tick();
    expectThePeriodFree();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(NetCutStatement, TestDatabase::MySQL);

} // namespace

#include "CoordinationTest.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <future>
#include <thread>

namespace {

// A time server and a further session, both running.
class NetNamedLocks : public CoordinationTest {
protected:
    void SetUp() override
    {
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        network->add("SERVER").net->tick();
        network->add("OTHER", 300).net->tick();
    }

    Workstation &server() { return network->workstations()[0]; }
    Workstation &other() { return network->workstations()[1]; }

    // idx and lck of every row of the name, as "idx/lck".
    QStringList counterRows(const QString &name)
    {
        return column(QStringLiteral("SELECT %1 FROM nci WHERE name = '%2' ORDER BY idx")
                          .arg(db->engine() == TestDatabase::MySQL ? "CONCAT(idx, '/', lck)" : "idx || '/' || lck")
                          .arg(name));
    }
};

TEST_P(NetNamedLocks, NewCounterHandsOutOneTwoThree)
{
    NetControl &net = *other().net;
    EXPECT_EQ(net.getNextId("AS"), 1);
    EXPECT_EQ(counterRows("AS"), QStringList{"2/"});
    EXPECT_EQ(net.getNextId("AS"), 2);
    EXPECT_EQ(net.getNextId("AS"), 3);
    EXPECT_EQ(counterRows("AS"), QStringList{"4/"});
}

TEST_P(NetNamedLocks, CounterNamesAreUpperCasedCharacterByCharacter)
{
    NetControl &net = *other().net;
    EXPECT_EQ(net.getNextId("cu"), 1);
    EXPECT_EQ(net.getNextId("CU"), 2);
    EXPECT_EQ(net.getNextId("ai_straße-1"), 1);
    EXPECT_EQ(column("SELECT name FROM nci ORDER BY name"), QStringList({"AI_STRAßE-1", "CU"}));
}

TEST_P(NetNamedLocks, StoredZeroHandsOutOneAndLeavesTwo)
{
    ASSERT_TRUE(observer->Execute("INSERT INTO nci (idx, name, lck) VALUES (0, 'PA', '')"));
    EXPECT_EQ(other().net->getNextId("pa"), 1);
    EXPECT_EQ(counterRows("PA"), QStringList{"2/"});
}

TEST_P(NetNamedLocks, OnlyTheHolderSeesAndMovesItsCounter)
{
    NetControl &holder = *server().net;
    NetControl &stranger = *other().net;
    ASSERT_TRUE(holder.lockName("RO"));
    EXPECT_EQ(holder.getLockHolder("RO"), "SERVER");
    EXPECT_EQ(stranger.getCounter("RO"), -1);
    EXPECT_EQ(stranger.incrementCounter("RO"), -1);
    EXPECT_FALSE(stranger.unlockName("RO"));

    // A lock already held is taken again without a write.
    StatementLog log;
    log.attachTo(*server().sql);
    EXPECT_TRUE(holder.lockName("RO"));
    EXPECT_EQ(log.statements().filter("UPDATE").size() + log.statements().filter("INSERT").size(), 0);

    EXPECT_EQ(holder.getCounter("ro"), 1);
    EXPECT_EQ(holder.incrementCounter("ro"), 1);
    EXPECT_EQ(holder.getCounter("RO"), 2);
    EXPECT_TRUE(holder.unlockName("RO"));
    EXPECT_EQ(holder.getCounter("RO"), -1);
    EXPECT_EQ(holder.getLockHolder("RO"), "");
    EXPECT_EQ(holder.getLockHolder("NEVER-USED"), "");
}

// The statements of one draw from a free counter, as the other instances' programs read them.
TEST_P(NetNamedLocks, DrawReadsTheLockWithItsCounterAndWritesTheCounterQuoted)
{
    EXPECT_EQ(other().net->getNextId("AS"), 1);
    StatementLog log;
    log.attachTo(*other().sql);
    EXPECT_EQ(other().net->getNextId("AS"), 2);
    const QStringList &statements = log.statements();
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_TRUE(statements.first().startsWith("SELECT idx,lck,name FROM ")) << statements.first().toStdString();
    EXPECT_TRUE(statements.first().endsWith(" WHERE name = 'AS';")) << statements.first().toStdString();
    EXPECT_EQ(statements.filter("SET idx='3' WHERE ").size(), 1) << statements.join("\n").toStdString();
    EXPECT_EQ(statements.filter(QRegularExpression("SET lck='' WHERE name='AS' AND lck='OTHER'$")).size(), 1)
        << statements.join("\n").toStdString();
    EXPECT_TRUE(statements.last().startsWith("SELECT lck,name FROM ")) << statements.last().toStdString();
}

TEST_P(NetNamedLocks, WaitsWhileALiveSessionHoldsTheLock)
{
    Workstation &holder = server();
    ASSERT_TRUE(holder.net->lockName("OW"));
    const int64_t asked = network->time();
    network->at(asked + 5, [&] { holder.net->unlockName("OW"); });
    EXPECT_EQ(other().net->getNextId("OW"), 1);
    EXPECT_GE(network->time(), asked + 5);
    EXPECT_LE(network->time(), asked + 7);
}

TEST_P(NetNamedLocks, GivesUpAfterThreeMinutesOnALiveHolder)
{
    ASSERT_TRUE(server().net->lockName("OW"));
    const int64_t asked = network->time();
    EXPECT_EQ(other().net->getNextId("OW"), -1);
    EXPECT_GE(network->time(), asked + 180);
    EXPECT_LE(network->time(), asked + 182);
    EXPECT_EQ(server().net->getLockHolder("OW"), "SERVER");
}

// A session that died holding the lock loses it to the time server's watchdog, well before the
// waiting session gives up; the time server itself frees it inside its own wait as well.
TEST_P(NetNamedLocks, LockOfADeadSessionIsFreedForTheWaitingOne)
{
    Workstation &dying = network->add("DYING");
    dying.net->tick();
    for (Workstation *waiting : {&other(), &server()}) {
        ASSERT_TRUE(dying.net->lockName("SG"));
        dying.stopped = true;
        const int64_t asked = network->time();
        const int expected = waiting == &server() ? 2 : 1;
        EXPECT_EQ(waiting->net->getNextId("SG"), expected);
        EXPECT_LE(network->time(), asked + 70);
        // It comes back: its next refresh registers it again.
        dying.stopped = false;
        network->run(15);
    }
}

// The time server frees what a dead session left; a lock that a live session takes while the
// server decides stays taken.
TEST_P(NetNamedLocks, ReleaseLeavesALockTakenMeanwhile)
{
    Workstation &live = other();
    EXPECT_EQ(live.net->getNextId("TG"), 1);
    bool taken = false;
    server().sql->OnSelectComplete = [&](KxSQL *, const QString &statement) {
        if (!taken && statement.startsWith("SELECT nci.name")) {
            taken = true;
            EXPECT_TRUE(live.net->lockName("TG"));
        }
    };
    network->run(40, [&] { return taken; });
    ASSERT_TRUE(taken);
    network->run(1);
    EXPECT_EQ(server().net->getLockHolder("TG"), "OTHER");
}

// Two sessions create the same new counter at once: one row remains and the numbers differ.
TEST_P(NetNamedLocks, CreatingOneCounterAtOnceKeepsOneRow)
{
    Workstation &first = server();
    Workstation &second = other();
    bool interleaved = false;
    int secondId = 0;
    first.sql->OnSelectComplete = [&](KxSQL *, const QString &statement) {
        if (!interleaved && statement.contains("'TS'")) {
            interleaved = true;
            secondId = second.net->getNextId("TS");
        }
    };
    const int firstId = first.net->getNextId("TS");
    ASSERT_TRUE(interleaved);
    EXPECT_EQ(secondId, 1);
    EXPECT_EQ(firstId, 2);
    EXPECT_EQ(counterRows("TS"), QStringList{"3/"});
}

// While a session withdraws the second row it made of a name, the holder of the lock draws from
// its own row.
TEST_P(NetNamedLocks, HolderDrawsFromItsOwnRowBesideAWithdrawingOne)
{
    ASSERT_TRUE(observer->Execute("INSERT INTO nci (idx, name, lck) VALUES (1, 'SA', 'WITHDRAWING')"));
    ASSERT_TRUE(observer->Execute("INSERT INTO nci (idx, name, lck) VALUES (5, 'SA', 'OTHER')"));
    EXPECT_EQ(other().net->getCounter("SA"), 5);
    EXPECT_EQ(other().net->getNextId("SA"), 5);
    EXPECT_EQ(counterRows("SA"), QStringList({"1/WITHDRAWING", "6/"}));
}

// A session that died between creating a counter's second row and withdrawing it leaves a row
// that never handed out a number: the time server removes it, and the counter goes on.
TEST_P(NetNamedLocks, LeftoverRowOfACreationRaceGoes)
{
    ASSERT_TRUE(observer->Execute("INSERT INTO nci (idx, name, lck) VALUES (5, 'DC', '')"));
    ASSERT_TRUE(observer->Execute("INSERT INTO nci (idx, name, lck) VALUES (1, 'DC', 'GONE')"));
    network->run(32);
    EXPECT_EQ(counterRows("DC"), QStringList{"5/"});
    EXPECT_EQ(other().net->getNextId("DC"), 5);
}

// Firebird refuses an update of a row that another transaction wrote meanwhile; the lock is
// then taken at the next try. The other engines let the update wait and go ahead.
TEST_P(NetNamedLocks, UpdateMeetingAnotherWorkstationsWriteIsTriedAgain)
{
    Workstation &drawing = other();
    EXPECT_EQ(drawing.net->getNextId("EN"), 1);

    // Another workstation's transaction writes the free row and commits a little later.
    std::promise<void> writing;
    std::thread otherWorkstation([&] {
        {
            QSqlDatabase connection = db->open("otherWorkstation");
            connection.transaction();
            QSqlQuery(connection).exec("UPDATE nci SET lck = '' WHERE name = 'EN'");
            writing.set_value();
            QThread::msleep(300);
            connection.commit();
        }
        QSqlDatabase::removeDatabase("otherWorkstation");
    });
    writing.get_future().wait();
    EXPECT_EQ(drawing.net->getNextId("EN"), 2);
    otherWorkstation.join();

    if (db->engine() == TestDatabase::Firebird) {
        ASSERT_EQ(drawing.errors.errors().size(), 1);
        EXPECT_TRUE(drawing.errors.errors()[0].message.endsWith("335544336"));
        drawing.errors.clear();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetNamedLocks);

} // namespace

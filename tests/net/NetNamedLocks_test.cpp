#include "CoordinationTest.h"

#include "db/DatabaseWait.h"
#include "platform/UnattendedDialogService.h"
#include "support/ProgramFolder.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QSqlQuery>
#include <QThread>
#include <future>
#include <thread>
#include <unistd.h>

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

// While the window waits for a lock that a crashed workstation holds, the user is told once whose
// lock it waits for, until the time server frees it; a draw without a wait tells nothing.
TEST_P(NetNamedLocks, WaitForTheLockOfACrashedWorkstationIsTold)
{
    QStringList told;
    DatabaseWait::setNotice([&](const QString &awaited) { told << awaited; });
    const auto uninstall = qScopeGuard([] { DatabaseWait::setNotice(nullptr); });
    EXPECT_EQ(other().net->getNextId("SG"), 1);
    EXPECT_EQ(told, QStringList());
    Workstation &crashing = network->add("CRASHING");
    crashing.net->tick();
    ASSERT_TRUE(crashing.net->lockName("SG"));
    crashing.stopped = true;
    EXPECT_EQ(other().net->getNextId("SG"), 2);
    EXPECT_EQ(told, QStringList{"Der Arbeitsplatz „PC-3/user“ hält gerade die Sperre „SG“.\n"
                                "Bitte warten Sie, bis sie frei wird …"});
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

// Firebird refuses an update of a row that another transaction wrote meanwhile, and SQLite one
// while another connection holds the file; MariaDB lets the update wait and go ahead. The lock is
// taken at the next try, and the conflict the draw recovered from shows no dialog: the error
// handler, which shows one as the program's does, is not called.
TEST_P(NetNamedLocks, UpdateMeetingAnotherWorkstationsWriteIsTriedAgainWithoutDialog)
{
    Workstation &drawing = other();
    EXPECT_EQ(drawing.net->getNextId("EN"), 1);
    if (db->engine() == TestDatabase::SQLite)
        ASSERT_TRUE(drawing.sql->Execute("PRAGMA busy_timeout = 50"));
    QTemporaryFile log;
    ASSERT_TRUE(log.open());
    FILE *stream = fdopen(dup(log.handle()), "w");
    ASSERT_NE(stream, nullptr);
    UnattendedDialogService unattended(stream);
    DialogService::setInstance(&unattended);
    const KxSqlErrorEvent recorded = drawing.sql->OnError;
    drawing.sql->OnError = [&](KxSQL *sender, const KxSqlError &error, const QString &where) {
        recorded(sender, error, where);
        DialogService::instance().showDiag("Brelvo Vurizizara", "SQL-Fehler (" + where + ")",
                                           "Der Brelvo Vurizizara wird nun beendet.", error.message(), 0, 4);
    };
    const ScopedProgramFolder folder;
    drawing.sql->setSQLDebugPath("sqldebug.log");
    drawing.sql->SetSQLMonActive(true);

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
    const int drawn = drawing.net->getNextId("EN");
    otherWorkstation.join();
    DialogService::setInstance(nullptr);
    fclose(stream);

    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(counterRows("EN"), QStringList{"3/"});
    EXPECT_EQ(drawing.errors.tags(), QStringList());
    log.seek(0);
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QString()) << "the unattended dialog log";
    drawing.sql->SetSQLMonActive(false);
    QFile trace(folder.filePath("sqldebug.log"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString traced = QString::fromUtf8(trace.readAll());
    if (db->engine() == TestDatabase::Firebird)
        EXPECT_TRUE(traced.contains("ISC ERROR CODE:335544336")) << "the conflict is in the trace";
    if (db->engine() == TestDatabase::SQLite)
        EXPECT_TRUE(traced.contains("database is locked")) << "the conflict is in the trace";
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetNamedLocks);

} // namespace

// Locks whose answer was lost while they were taken: on SQLite another workstation holds its write,
// on a server the workstation's connection was ended between two statements of the lock.
#include "CoordinationTest.h"

#include "support/DatabaseOutage.h"
#include "support/OutageBetweenWrites.h"

#include <QSqlQuery>
#include <memory>

namespace {

constexpr int64_t August1 = 1754006400;
constexpr int64_t August8 = August1 + 7 * 86400;
constexpr int RentObject = 7;

// A lock of one kind: the table holding its row (the outage begins after the lock's first write
// there, the row's insert or the take of a free row), how it is taken (true when taken) and given
// back, and whether it stays taken until given back.
struct LockKind {
    const char *what;
    const char *table;
    std::function<bool(NetControl &)> take;
    std::function<void(NetControl &)> release;
    bool staysTaken;
};

const LockKind lockKinds[] = {
    {"period lock", "nca", [](NetControl &net) { return net.lockPeriod(August1, August8, RentObject); },
     [](NetControl &net) { net.unlockPeriod(August1, August8, RentObject); }, true},
    {"named lock", "nci", [](NetControl &net) { return net.lockName("SAISONS"); },
     [](NetControl &net) { net.unlockName("SAISONS"); }, true},
    // A counter's lock is taken and given back within the draw, of a new counter and of one
    // drawn from before.
    {"new counter's lock", "nci", [](NetControl &net) { return net.getNextId("AI") > 0; }, [](NetControl &) {}, false},
    {"drawn counter's lock", "nci", [](NetControl &net) { return net.getNextId("AS") > 0; }, [](NetControl &) {},
     false},
};

// While it lives, the database stops answering the program's connection right after the
// connection's first read of the table: the statement after it gets no answer. On a server the
// connection's number is read beforehand, as reading it then would replace the read's result.
class OutageAfterRead {
public:
    OutageAfterRead(const TestDatabase &database, KxSQL &program, const QString &table)
        : m_program(program), m_sqliteOutage(database, program),
          m_other(database.open(QStringLiteral("outage-after-read")))
    {
        if (database.engine() == TestDatabase::MySQL)
            m_kill = QStringLiteral("KILL ") + firstValue("SELECT CONNECTION_ID()");
        else if (database.engine() == TestDatabase::Firebird)
            m_kill = QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") +
                     firstValue("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        program.OnSelectComplete = [this, table](KxSQL *, const QString &statement) {
            if (!m_begun && statement.contains(table))
                m_begun = m_kill.isEmpty() ? m_sqliteOutage.begin() : QSqlQuery(m_other).exec(m_kill);
        };
    }
    ~OutageAfterRead()
    {
        m_program.OnSelectComplete = nullptr;
        m_sqliteOutage.end();
        m_other.close();
        m_other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outage-after-read"));
    }
    OutageAfterRead(const OutageAfterRead &) = delete;
    OutageAfterRead &operator=(const OutageAfterRead &) = delete;

    bool begun() const { return m_begun; }

private:
    QString firstValue(const QString &statement)
    {
        EXPECT_TRUE(m_program.Query(statement) && m_program.isDataAvailable()) << statement.toStdString();
        return m_program.getDataSet().field(0).asString();
    }

    KxSQL &m_program;
    // SQLite: another workstation takes the file.
    DatabaseOutage m_sqliteOutage;
    QSqlDatabase m_other;
    QString m_kill;
    bool m_begun = false;
};

// HOLDER meets the outage; OTHER, the time server, holds a period lock and a named lock beside
// HOLDER's, which no give-back of HOLDER may touch.
class NetLostAnswer : public CoordinationTest {
protected:
    void SetUp() override
    {
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        network->add("OTHER").net->tick();
        network->add("HOLDER", 30).net->tick();
        ASSERT_TRUE(other().lockPeriod(August1, August8, RentObject + 1));
        ASSERT_TRUE(other().lockName("KU"));
        ASSERT_EQ(other().getNextId("AS"), 1);
    }

    void TearDown() override
    {
        if (network && network->workstations().size() == 2) {
            EXPECT_EQ(column("SELECT lck FROM nca WHERE app = 8"), QStringList{"OTHER"});
            EXPECT_EQ(column("SELECT lck FROM nci WHERE name = 'KU'"), QStringList{"OTHER"});
        }
        CoordinationTest::TearDown();
    }

    NetControl &other() { return *network->workstations()[0].net; }
    Workstation &holding() { return network->workstations()[1]; }
    NetControl &holder() { return *holding().net; }

    int rowsOfHolder(const LockKind &kind) { return count(kind.table, "WHERE lck = 'HOLDER'"); }

    // The kind's lock is taken with the outage beginning right after its row was written: the
    // read that checks it gets no answer, and the command stops, telling the outage.
    void loseTheAnswerAfterTheInsert(const LockKind &kind)
    {
        OutageBetweenWrites outage(*db, *holding().sql, kind.table);
        const QString told = toldByOutage([&] { kind.take(holder()); });
        ASSERT_TRUE(outage.begun());
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    }

    // Both workstations take the lock and give it back.
    void bothTakeIt(const LockKind &kind)
    {
        for (NetControl *net : {&holder(), &other()}) {
            EXPECT_TRUE(kind.take(*net)) << net->getSessionId().toStdString();
            kind.release(*net);
        }
    }
};

// The row written before the answer was lost is the session's to give back: its next tick does,
// and the lock is free for every workstation again.
TEST_P(NetLostAnswer, ARowWrittenBeforeTheLostAnswerIsGivenBackAtTheNextTick)
{
    for (const LockKind &kind : lockKinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_NO_FATAL_FAILURE(loseTheAnswerAfterTheInsert(kind));
        holder().tick();
        EXPECT_EQ(rowsOfHolder(kind), 0);
        bothTakeIt(kind);
        EXPECT_EQ(rowsOfHolder(kind), 0);
    }
}

// Before its next tick, the session's own row left in the outage does not refuse the session's
// next command as another workstation's lock would.
TEST_P(NetLostAnswer, ARowLeftInTheOutageNeverRefusesItsOwnSession)
{
    for (const LockKind &kind : lockKinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_NO_FATAL_FAILURE(loseTheAnswerAfterTheInsert(kind));
        EXPECT_TRUE(kind.take(holder()));
        kind.release(holder());
        EXPECT_EQ(rowsOfHolder(kind), 0);
        // Nothing is given back under a lock taken since.
        ASSERT_TRUE(kind.take(holder()));
        holder().tick();
        EXPECT_EQ(rowsOfHolder(kind), kind.staysTaken ? 1 : 0);
        kind.release(holder());
    }
}

// A period lock's row left in the outage is no lock to its own session's looks either, as
// a command that looks before it locks would take it for another workstation's.
TEST_P(NetLostAnswer, APeriodLockRowLeftInTheOutageIsNoLockToItsOwnLooks)
{
    ASSERT_NO_FATAL_FAILURE(loseTheAnswerAfterTheInsert(lockKinds[0]));
    EXPECT_FALSE(holder().isPeriodLocked(August1, August8, RentObject));
    EXPECT_EQ(holder().getPeriodLockHolder(August1, August8, RentObject), "");
    EXPECT_EQ(holder().getPeriodLocks(August1, August8, {RentObject}), QList<PeriodLock>());
    EXPECT_EQ(rowsOfHolder(lockKinds[0]), 0);
}

// The outage begins before the row is written: no row of the session stands, another workstation
// takes the lock meanwhile, and the session's next tick leaves that workstation's row alone.
TEST_P(NetLostAnswer, AGiveBackNeverFreesAnotherWorkstationsRow)
{
    for (const LockKind &kind : lockKinds) {
        SCOPED_TRACE(kind.what);
        {
            OutageAfterRead outage(*db, *holding().sql, kind.table);
            const QString told = toldByOutage([&] { kind.take(holder()); });
            ASSERT_TRUE(outage.begun());
            EXPECT_FALSE(told.isEmpty());
        }
        ASSERT_TRUE(kind.take(other()));
        holder().tick();
        EXPECT_EQ(rowsOfHolder(kind), 0);
        if (kind.table == std::string("nca"))
            EXPECT_EQ(column("SELECT lck FROM nca WHERE app = 7"), QStringList{"OTHER"});
        else if (kind.what == std::string("named lock"))
            EXPECT_EQ(other().getLockHolder("SAISONS"), "OTHER");
        kind.release(other());
        bothTakeIt(kind);
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetLostAnswer);

} // namespace

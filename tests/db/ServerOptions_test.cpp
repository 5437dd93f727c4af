// A MariaDB server set as its administrator likes: what the session relies on is set by the session
// itself or read from the server, so that a write is kept and seen, a transaction stands whole,
// and a connection the server closed while idle is made again without a word.
#include "db/KxSqlTransaction.h"
#include "support/DatabaseOutage.h"
#include "support/HeldRowChange.h"
#include "support/KxsqlEngineTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

using namespace std::chrono_literals;

class ServerOptionsTest : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createGuestTable(1);
        other = connection->connect();
        ASSERT_TRUE(other);
        otherErrors.attachTo(*other);
    }

    void TearDown() override
    {
        other.reset();
        KxsqlEngineTest::TearDown();
    }

    // The guests' names by id as another workstation reads them: what was kept.
    QStringList guestsSeenElsewhere()
    {
        QStringList guests;
        EXPECT_TRUE(other->Query(QStringLiteral("SELECT ID, NAME FROM cu ORDER BY ID"))) << otherErrors.told();
        KxDataSet &rows = other->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            guests << rows.field(0).asString() + u' ' + rows.field(1).asString();
        return guests;
    }

    std::unique_ptr<KxSQL> other;
    ErrorRecorder otherErrors;
};

// Writes outside a transaction and around one, an update and a delete of rows found by a column
// without an index, and a read of a join: each kept and whole however the server's sessions are
// set by default.
using AWorkstationsWrites = ServerOptionsTest;

TEST_P(AWorkstationsWrites, AreKeptAndSeenByAnother)
{
    EXPECT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (2, 'Gast 2')")));
    {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        EXPECT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (3, 'Gast 3')")));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_TRUE(sql->Update("cu", "NAME", "Gast eins", "WHERE NAME = 'Gast 1'"));
    EXPECT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (4, 'Gast 4')")));
    EXPECT_TRUE(sql->Delete("cu", "WHERE NAME = 'Gast 3'"));
    ASSERT_TRUE(sql->Query(QStringLiteral("SELECT a.ID FROM cu a, cu b WHERE a.ID = b.ID ORDER BY a.ID")));
    EXPECT_EQ(sql->getRecordCount(), 3);
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();

    EXPECT_EQ(guestsSeenElsewhere(), (QStringList{"1 Gast eins", "2 Gast 2", "4 Gast 4"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(AWorkstationsWrites);
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(AWorkstationsWrites, "MySQL --autocommit=0", "MySQL --completion-type=CHAIN",
                                           "MySQL --sql-safe-updates --max-join-size=1");

// A transaction that waits for a row another workstation holds for seconds, on a server that may
// end the whole transaction when a wait times out.
class ATransactionAcrossARowWait : public ServerOptionsTest {
protected:
    void SetUp() override
    {
        ServerOptionsTest::SetUp();
        if (!IsSkipped() && !HasFailure() && db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "SQLite holds the whole file; its wait is its busy handler's";
    }
};

TEST_P(ATransactionAcrossARowWait, StandsWholeOrIsToldWithNothingWritten)
{
    bool committed = false;
    QString told;
    {
        const HeldRowChange held(*db, QStringLiteral("UPDATE cu SET NAME = 'anders' WHERE ID = 1"), 3s,
                                 HeldRowChange::End::Commit);
        ASSERT_EQ(held.error(), QString());
        told = toldByOutage([&] {
            KxSqlTransaction transaction(*sql, TransactionMode::Write);
            sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (2, 'Gast 2')"));
            sql->Update("cu", "NAME", "Gast eins", "WHERE ID = 1");
            committed = transaction.commit();
        });
    }

    if (committed) {
        EXPECT_EQ(told, QString());
        EXPECT_EQ(guestsSeenElsewhere(), (QStringList{"1 Gast eins", "2 Gast 2"}));
    } else {
        EXPECT_TRUE(told.startsWith("Die Daten wurden gerade an einem anderen Arbeitsplatz geändert.") ||
                    told.startsWith("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben."))
            << told.toStdString();
        EXPECT_EQ(guestsSeenElsewhere(), QStringList{"1 anders"});
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ATransactionAcrossARowWait);
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(ATransactionAcrossARowWait, "MySQL --innodb-rollback-on-timeout=ON");

// The workstation is left alone for longer than the server keeps an idle connection.
class AfterAnIdleSpell : public ServerOptionsTest {
protected:
    // Waits until the server has closed the component's connection.
    void idleUntilTheServerClosedIt()
    {
        ASSERT_TRUE(sql->Query(QStringLiteral("SELECT CONNECTION_ID()")));
        const QString id = sql->getDataSet().field(0).asString();
        const QDeadlineTimer deadline(60s);
        while (!deadline.hasExpired() && serverHolds(id))
            QThread::msleep(200);
        ASSERT_FALSE(serverHolds(id)) << "the server kept the idle connection";
    }

    bool serverHolds(const QString &connectionId)
    {
        EXPECT_TRUE(other->Query(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ") +
                                 connectionId));
        return other->getDataSet().field(0).asInteger() > 0;
    }
};

TEST_P(AfterAnIdleSpell, ACommandIsStoredWithoutAWord)
{
    idleUntilTheServerClosedIt();
    const QString told = toldByOutage(
        [&] { EXPECT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (2, 'Gast 2')"))); });

    EXPECT_EQ(told, QString());
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    EXPECT_EQ(guestsSeenElsewhere(), (QStringList{"1 Gast 1", "2 Gast 2"}));
}

TEST_P(AfterAnIdleSpell, ACommandThatBeginsWithATransactionIsStoredWithoutAWord)
{
    idleUntilTheServerClosedIt();
    bool committed = false;
    const QString told = toldByOutage([&] {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        EXPECT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (2, 'Gast 2')")));
        EXPECT_TRUE(sql->Update("cu", "NAME", "Gast eins", "WHERE ID = 1"));
        committed = transaction.commit();
    });

    EXPECT_EQ(told, QString());
    EXPECT_TRUE(committed);
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    EXPECT_EQ(guestsSeenElsewhere(), (QStringList{"1 Gast eins", "2 Gast 2"}));
}

// What a transaction wrote before the spell went with the connection: the command is told, and
// nothing of it is kept.
TEST_P(AfterAnIdleSpell, InsideATransactionTheLossIsToldAndNothingKept)
{
    bool committed = false;
    const QString told = toldByOutage([&] {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (2, 'Gast 2')"));
        idleUntilTheServerClosedIt();
        sql->Update("cu", "NAME", "Gast eins", "WHERE ID = 1");
        committed = transaction.commit();
    });

    EXPECT_FALSE(committed);
    EXPECT_TRUE(told.startsWith("Die Datenbank hat nicht geantwortet, ")) << told.toStdString();
    EXPECT_EQ(guestsSeenElsewhere(), QStringList{"1 Gast 1"});
}

BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(AfterAnIdleSpell, "MySQL --wait-timeout=3");

} // namespace

// Another workstation's write that ends the program's transaction: a deadlock MariaDB breaks by
// rolling back the program's side, Firebird's update conflict, SQLite's file held by another
// writer. The whole scope fails, and a caller that goes on after the failure writes nothing more.
#include "PaymentRowsTest.h"
#include "db/KxSqlTransaction.h"
#include "support/DatabaseOutage.h"

#include <QSqlQuery>
#include <future>
#include <thread>

namespace {

const QString ChangedElsewhere =
    QStringLiteral("Die Daten wurden gerade an einem anderen Arbeitsplatz geändert. Bitte versuchen Sie es erneut.\n\n"
                   "Meldung der Datenbank: ");

class KxsqlTransactionConflict : public PaymentRowsTest {
protected:
    void SetUp() override
    {
        PaymentRowsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_TRUE(insert(1));
        ASSERT_TRUE(insert(2));
    }
};

class KxsqlTransactionDeadlockOnMariaDb : public KxsqlTransactionConflict {};

// This workstation holds row 1 and waits for row 2, which another holds while it waits for row 1:
// the server rolls back the transaction with less work in it, this one's.
TEST_P(KxsqlTransactionDeadlockOnMariaDb, TheLosersScopeKeepsNothingAndTellsTheChange)
{
    createTable("CREATE TABLE heavy (ID INTEGER NOT NULL PRIMARY KEY)");
    std::promise<void> holdingRowTwo;
    std::jthread otherWorkstation;
    QString told;
    QString toldAfter;
    {
        KxSqlTransaction scope(*sql, TransactionMode::Write);
        ASSERT_TRUE(insert(10));
        ASSERT_TRUE(sql->Update("pa", "AMOUNT", "mine", "WHERE ID = 1"));
        otherWorkstation = std::jthread([&] {
            {
                QSqlDatabase other = db->open("otherWorkstation");
                other.transaction();
                QSqlQuery statement(other);
                for (int id = 1; id <= 50; ++id)
                    statement.exec(QStringLiteral("INSERT INTO heavy (ID) VALUES (%1)").arg(id));
                statement.exec("UPDATE pa SET AMOUNT = 'theirs' WHERE ID = 2");
                holdingRowTwo.set_value();
                statement.exec("UPDATE pa SET AMOUNT = 'theirs' WHERE ID = 1");
                other.commit();
            }
            QSqlDatabase::removeDatabase("otherWorkstation");
        });
        holdingRowTwo.get_future().wait();
        told = toldByOutage([&] { sql->Update("pa", "AMOUNT", "mine", "WHERE ID = 2"); });
        otherWorkstation.join();
        toldAfter = toldByOutage([&] { insert(11); });
        EXPECT_FALSE(scope.commit());
    }
    EXPECT_TRUE(told.startsWith(ChangedElsewhere)) << told.toStdString();
    EXPECT_TRUE(toldAfter.startsWith(ChangedElsewhere)) << toldAfter.toStdString();
    EXPECT_EQ(committedRows(), (QStringList{"1=theirs", "2=theirs"}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    // The same work goes through when tried again.
    KxSqlTransaction again(*sql, TransactionMode::Write);
    ASSERT_TRUE(insert(10));
    EXPECT_TRUE(again.commit());
}

class KxsqlTransactionUpdateConflictOnFirebird : public KxsqlTransactionConflict {};

// Another workstation changed a row since the scope began: Firebird refuses this one's write with
// the update conflict, which ends the scope's work as MariaDB's deadlock does.
TEST_P(KxsqlTransactionUpdateConflictOnFirebird, TheLosersScopeKeepsNothingAndTellsTheChange)
{
    const std::unique_ptr<KxSQL> other = connection->connect();
    ASSERT_TRUE(other);
    QString told;
    QString toldAfter;
    {
        KxSqlTransaction scope(*sql, TransactionMode::Write);
        ASSERT_TRUE(insert(10));
        ASSERT_TRUE(other->Update("pa", "AMOUNT", "theirs", "WHERE ID = 1"));
        told = toldByOutage([&] { sql->Update("pa", "AMOUNT", "mine", "WHERE ID = 1"); });
        toldAfter = toldByOutage([&] { insert(11); });
        EXPECT_FALSE(scope.commit());
    }
    EXPECT_TRUE(told.startsWith(ChangedElsewhere)) << told.toStdString();
    EXPECT_TRUE(toldAfter.startsWith(ChangedElsewhere)) << toldAfter.toStdString();
    EXPECT_EQ(committedRows(), (QStringList{"1=theirs", "2=1,00"}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    // The same work goes through when tried again.
    KxSqlTransaction again(*sql, TransactionMode::Write);
    ASSERT_TRUE(insert(10));
    ASSERT_TRUE(sql->Update("pa", "AMOUNT", "mine", "WHERE ID = 1"));
    EXPECT_TRUE(again.commit());
    EXPECT_EQ(committedRows(), (QStringList{"1=mine", "2=1,00", "10=1,00"}));
}

class KxsqlTransactionBusyOnSqlite : public KxsqlTransactionConflict {};

// Another workstation takes the file between the scope's begin and its first write, and holds it
// past the busy wait.
TEST_P(KxsqlTransactionBusyOnSqlite, TheScopeKeepsNothingAndTellsTheOtherWrite)
{
    DatabaseOutage outage(*db, *sql);
    QString told;
    QString toldAfter;
    {
        KxSqlTransaction scope(*sql);
        ASSERT_TRUE(outage.begin());
        told = toldByOutage([&] { insert(10); });
        outage.end();
        toldAfter = toldByOutage([&] { insert(11); });
        EXPECT_FALSE(scope.commit());
    }
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    EXPECT_EQ(toldAfter, told);
    EXPECT_EQ(committedRows(), (QStringList{"1=1,00", "2=1,00"}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(KxsqlTransactionDeadlockOnMariaDb, TestDatabase::MySQL);
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(KxsqlTransactionUpdateConflictOnFirebird, TestDatabase::Firebird);
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(KxsqlTransactionBusyOnSqlite, TestDatabase::SQLite);

} // namespace

// A transaction's begin or commit that the database does not answer stops the command as an
// outage, told as one and never as a refused statement, and the next transaction goes through.
#include "PaymentRowsTest.h"
#include "db/KxSqlTransaction.h"
#include "support/DatabaseOutage.h"

#include <QSqlQuery>
#include <QUuid>

namespace {

// Another workstation's read transaction on SQLite: a commit cannot take the file for its write
// while the read lasts. (An outage begun by another writer would wait for the commit's writer.)
class SqliteReadHold {
public:
    explicit SqliteReadHold(const TestDatabase &database)
        : m_reader(database.open(QStringLiteral("read-") + QUuid::createUuid().toString(QUuid::WithoutBraces)))
    {
        QSqlQuery read(m_reader);
        m_holding = read.exec("BEGIN") && read.exec("SELECT COUNT(*) FROM pa") && read.next();
    }
    ~SqliteReadHold()
    {
        QSqlQuery(m_reader).exec("ROLLBACK");
        const QString name = m_reader.connectionName();
        m_reader.close();
        m_reader = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    SqliteReadHold(const SqliteReadHold &) = delete;
    SqliteReadHold &operator=(const SqliteReadHold &) = delete;

    bool holding() const { return m_holding; }

private:
    QSqlDatabase m_reader;
    bool m_holding = false;
};

class KxsqlTransactionOutage : public PaymentRowsTest {
protected:
    // A transaction writing the row goes through once the database answers again.
    void expectTheNextTransactionToGoThrough(int id)
    {
        KxSqlTransaction again(*sql, TransactionMode::Write);
        ASSERT_TRUE(again.isActive());
        ASSERT_TRUE(insert(id));
        EXPECT_TRUE(again.commit());
        EXPECT_EQ(committedIds(), QStringList{QString::number(id)});
    }
};

TEST_P(KxsqlTransactionOutage, ABeginInTheOutageIsToldAsOne)
{
    QString told;
    {
        DatabaseOutage outage(*db, *sql);
        ASSERT_TRUE(sql->Query("SELECT ID FROM pa"));
        ASSERT_TRUE(outage.begin());
        told = toldByOutage([&] {
            KxSqlTransaction transaction(*sql, TransactionMode::Write);
            insert(1);
            transaction.commit();
        });
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    EXPECT_TRUE(committedIds().isEmpty());
    expectTheNextTransactionToGoThrough(2);
}

TEST_P(KxsqlTransactionOutage, ACommitInTheOutageIsToldAsOneAndKeepsNothing)
{
    QString told;
    {
        DatabaseOutage outage(*db, *sql);
        std::unique_ptr<SqliteReadHold> reading;
        told = toldByOutage([&] {
            KxSqlTransaction transaction(*sql, TransactionMode::Write);
            ASSERT_TRUE(insert(1));
            if (db->engine() == TestDatabase::SQLite) {
                reading = std::make_unique<SqliteReadHold>(*db);
                ASSERT_TRUE(reading->holding());
            } else {
                ASSERT_TRUE(outage.begin());
            }
            transaction.commit();
        });
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    EXPECT_TRUE(committedIds().isEmpty());
    expectTheNextTransactionToGoThrough(2);
}

// A transaction begun without a scope meets the outage inside and its owner never ends it: the
// next command's scope gives it up and goes through, and so do the statements after it.
TEST_P(KxsqlTransactionOutage, ATransactionNoScopeOwnsIsGivenUpByTheNextCommandAfterAnOutage)
{
    QString told;
    {
        DatabaseOutage outage(*db, *sql);
        if (db->engine() == TestDatabase::SQLite || !sql->StartTransaction())
            GTEST_SKIP() << "no transaction of the back end's own, or none an outage can meet inside";
        ASSERT_TRUE(insert(1));
        ASSERT_TRUE(outage.begin());
        told = toldByOutage([&] { insert(2); });
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    }
    expectTheNextTransactionToGoThrough(3);
    EXPECT_TRUE(sql->Query("SELECT ID FROM pa"));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlTransactionOutage);

} // namespace

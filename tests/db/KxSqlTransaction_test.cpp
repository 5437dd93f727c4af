/*
 * Drives transaction scopes on real database engines over two connections: one writes inside the
 * scope, the other counts what has been committed. A scope begins its transaction when constructed
 * and must be committed explicitly; leaving it without a commit, or a failed statement inside it,
 * undoes the work. Nested scopes share one transaction, which the outermost ends, and an inner
 * scope that gives up makes the outer commit fail.
 */
#include "support/KxsqlEngineTest.h"

#include "db/KxSqlTransaction.h"
#include "db/SqlDialect.h"
#include "support/DatabaseOutage.h"

namespace {

class KxsqlTransactionScope : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        // A skip or failure in the base class returns only from its own SetUp, so without this
        // check the set-up would go on without a usable database.
        if (IsSkipped() || HasFailure())
            return;
        // The primary key is what makes a second insert of the same ID fail.
        createTable("CREATE TABLE pa (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT VARCHAR(20))");
        reader = connection->connect();
        ASSERT_TRUE(reader);
    }

    void TearDown() override
    {
        // The second connection has to go before the base class cleans up.
        reader.reset();
        KxsqlEngineTest::TearDown();
    }

    bool insert(int id)
    {
        return sql->Insert("pa", QStringList{"N:ID", "AMOUNT"}, QStringList{QString::number(id), "1,00"}, "");
    }

    // Seen from another workstation's component.
    int committedRows()
    {
        // -1 keeps a failed read apart from an empty table, which several tests expect as 0.
        if (!reader->Query("SELECT ID FROM pa"))
            return -1;
        return reader->getRecordCount();
    }

    // A connection of its own, since the writing one would also see its uncommitted rows.
    std::unique_ptr<KxSQL> reader;
};

TEST_P(KxsqlTransactionScope, CommitKeepsTheWorkWhichOthersSeeOnlyThen)
{
    KxSqlTransaction transaction(*sql);
    ASSERT_TRUE(transaction.isActive());
    ASSERT_TRUE(insert(1));
    ASSERT_TRUE(insert(2));
    EXPECT_EQ(committedRows(), 0);
    EXPECT_TRUE(transaction.commit());
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(committedRows(), 2);
    EXPECT_TRUE(errors.errors().isEmpty());
}

TEST_P(KxsqlTransactionScope, LeavingTheScopeWithoutCommitRollsBack)
{
    {
        KxSqlTransaction transaction(*sql);
        ASSERT_TRUE(insert(1));
    }
    EXPECT_EQ(committedRows(), 0);
    // The same key goes in again, which shows that the first row is really gone. Outside a scope
    // the insert is committed at once.
    ASSERT_TRUE(insert(1));
    EXPECT_EQ(committedRows(), 1);
}

TEST_P(KxsqlTransactionScope, FailureInsideLeavesNothingWritten)
{
    KxSqlTransaction transaction(*sql);
    ASSERT_TRUE(insert(1));
    EXPECT_FALSE(insert(1)); // the key exists already
    ASSERT_TRUE(insert(2));
    // The later insert succeeded, but the earlier failure still decides. The refused commit has
    // already rolled back, as the count is 0 while the scope is alive, and it adds no second error
    // to the one for the insert.
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(committedRows(), 0);
    EXPECT_EQ(errors.tags(), QStringList{"KXSQL: INSERT"});
}

TEST_P(KxsqlTransactionScope, InnerScopesLeaveTheEndToTheOutermost)
{
    {
        KxSqlTransaction outer(*sql);
        ASSERT_TRUE(insert(1));
        {
            KxSqlTransaction inner(*sql);
            ASSERT_TRUE(insert(2));
            // The inner commit reports success although nothing is written yet; the other
            // connection still counts 0 until the outer commit.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(committedRows(), 0);
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(committedRows(), 2);

    KxSqlTransaction outer(*sql);
    ASSERT_TRUE(insert(3));
    {
        KxSqlTransaction abandoned(*sql);
        ASSERT_TRUE(insert(4));
    }
    // The abandoned inner scope takes row 3 of the outer one down with row 4, so the count stays
    // at 2.
    EXPECT_FALSE(outer.commit());
    EXPECT_EQ(committedRows(), 2);
}

TEST_P(KxsqlTransactionScope, AWriteScopeReadsWithTheRowLockAndCommits)
{
    ASSERT_TRUE(insert(1));
    KxSqlTransaction transaction(*sql, TransactionMode::Write);
    ASSERT_TRUE(transaction.isActive());
    // The lock clause comes from the engine's dialect and is appended straight to the condition.
    ASSERT_TRUE(sql->Select("pa", "AMOUNT", "WHERE ID = 1" + sql->dialect().rowLockClause()));
    EXPECT_EQ(sql->getRecordCount(), 1);
    ASSERT_TRUE(sql->Update("pa", "AMOUNT", "2,00", "WHERE ID = 1"));
    EXPECT_TRUE(transaction.commit());
    ASSERT_TRUE(reader->Query("SELECT AMOUNT FROM pa"));
    EXPECT_EQ(reader->getDataSet().field(0).asString(), "2,00");
    EXPECT_TRUE(errors.errors().isEmpty());
}

TEST_P(KxsqlTransactionScope, TellsWhetherATransactionIsOpen)
{
    EXPECT_FALSE(sql->InOpenTransaction());
    {
        KxSqlTransaction outer(*sql);
        EXPECT_TRUE(sql->InOpenTransaction());
        {
            KxSqlTransaction inner(*sql);
            EXPECT_TRUE(inner.commit());
        }
        // An inner commit must not end the transaction that the outer scope still needs.
        EXPECT_TRUE(sql->InOpenTransaction());
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_FALSE(sql->InOpenTransaction());
    {
        KxSqlTransaction abandoned(*sql);
    }
    EXPECT_FALSE(sql->InOpenTransaction());
}

class KxsqlTransactionScopeOnFirebird : public KxsqlTransactionScope {};

// A row another workstation changed since the transaction began: the locked read fails with the
// update conflict instead of reading no row.
TEST_P(KxsqlTransactionScopeOnFirebird, ALockedReadOfARowChangedSinceTheBeginFailsAsAConflict)
{
    ASSERT_TRUE(insert(1));
    const std::unique_ptr<KxSQL> other = connection->connect();
    ASSERT_TRUE(other);
    KxSqlTransaction transaction(*sql, TransactionMode::Write);
    // The order matters: the row is committed before the scope begins and changed after it, so the
    // scope's own view of the row is out of date when it asks for the lock.
    ASSERT_TRUE(other->Update("pa", "AMOUNT", "2,00", "WHERE ID = 1"));
    const QString told =
        toldByOutage([&] { sql->Select("pa", "AMOUNT", "WHERE ID = 1" + sql->dialect().rowLockClause()); });
    EXPECT_TRUE(told.contains("an einem anderen Arbeitsplatz geändert")) << told.toStdString();
    // The conflict arrives as an exception, which toldByOutage turns into text, and not as a
    // recorded statement error.
    EXPECT_TRUE(errors.tags().isEmpty());
    EXPECT_FALSE(transaction.commit());
}

// Inside a transaction the caller began itself (the Firebird back end's own transactions), the
// outermost scope leaves the end to the caller but still tells that an inner scope gave up.
TEST_P(KxsqlTransactionScopeOnFirebird, AnOuterScopeInsideAnOpenTransactionReportsAnInnerFailure)
{
    ASSERT_TRUE(sql->StartTransaction());
    KxSqlTransaction outer(*sql);
    ASSERT_TRUE(insert(1));
    {
        KxSqlTransaction abandoned(*sql);
        ASSERT_TRUE(insert(2));
    }
    EXPECT_FALSE(outer.commit());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlTransactionScope);

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(KxsqlTransactionScopeOnFirebird, TestDatabase::Firebird);

TEST(KxsqlTransaction, ThatCannotBeginIsReportedAndInactive)
{
    ScopedProgramFolder folder;
    KxSQL unconfigured;
    ErrorRecorder errors;
    errors.attachTo(unconfigured);
    // The constructor does not throw when it cannot begin; it records the error, and the commit
    // below returns false without recording another.
    KxSqlTransaction transaction(unconfigured);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(errors.tags(), QStringList{"KXSQL: TRANSACTION"});
}

} // namespace

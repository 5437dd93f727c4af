#include "support/KxsqlEngineTest.h"

namespace {

class KxsqlCache : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable("CREATE TABLE cu (ID INTEGER, NAME VARCHAR(100))");
        sql->OnInsertComplete = [this](KxSQL *, const QString &text) { events << "insert: " + text; };
        sql->OnUpdateComplete = [this](KxSQL *, const QString &text) { events << "update: " + text; };
        sql->OnExecuteComplete = [this](KxSQL *, const QString &text) { events << "execute: " + text; };
        sql->OnFlushExecuteDirect = [this](KxSQL *, const QString &text, int index) {
            events << QStringLiteral("flush %1: %2").arg(index).arg(text);
        };
        sql->BeforeTransactionCommit = [this](KxSQL *) { events << "before commit"; };
        sql->AfterTransactionCommit = [this](KxSQL *) { events << "after commit"; };
        sql->OnFlushComplete = [this](KxSQL *, const QString &text) { events << "complete: " + text; };
        sql->OnError = [this](KxSQL *, const KxSqlError &error, const QString &where) {
            events << "error: " + where;
            errorMessage = error.message();
        };
        sql->setUseTransactions(true);
    }

    // Read on a component of its own, as the cache would collect a select.
    int rows()
    {
        const std::unique_ptr<KxSQL> reader = connection->connect();
        if (!reader || !reader->Query("SELECT ID FROM cu"))
            return -1;
        return reader->getRecordCount();
    }

    // The dbExpress back end, which a Firebird entry chooses, flushes inside a transaction.
    bool flushesInTransaction() const { return !sql->UseZeos(); }

    QString table() const { return sql->SQLTableSign() + "cu" + sql->SQLTableSign(); }

    QStringList events;
    QString errorMessage;
};

TEST_P(KxsqlCache, CollectsStatementsAndRunsThemAtTheFlushWithItsEventsInOrder)
{
    sql->setUseExecuteDirectCache(true);
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"1", "a"}, ""));
    ASSERT_TRUE(sql->Update("cu", "NAME", "b", "WHERE ID = 1"));
    sql->getExecuteDirectCache() << "INSERT INTO cu (ID, NAME) VALUES (2, 'c')";
    const QString insert = "INSERT INTO " + table() + " (ID,NAME) VALUES (1,'a') ";
    const QString update = "UPDATE " + table() + " SET NAME='b' WHERE ID = 1";
    const QString own = "INSERT INTO cu (ID, NAME) VALUES (2, 'c')";
    EXPECT_EQ(events, QStringList({"insert: " + insert, "update: " + update}));
    EXPECT_EQ(rows(), 0);

    events.clear();
    EXPECT_TRUE(sql->FlushExecuteDirectCache());
    QStringList expected{"flush 0: " + insert, "flush 1: " + update, "flush 2: " + own};
    if (flushesInTransaction())
        expected << "before commit"
                 << "after commit";
    expected << "complete: " + insert + "\n" + update + "\n" + own + "\n";
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(sql->getExecuteDirectCache().isEmpty());
    EXPECT_EQ(rows(), 2);
}

TEST_P(KxsqlCache, FlushWithDoInsertOffRunsNothingAndEmptiesTheCache)
{
    sql->setUseExecuteDirectCache(true);
    sql->Execute("INSERT INTO cu (ID) VALUES (1)");
    sql->setDoInsert(false);
    events.clear();
    EXPECT_TRUE(sql->FlushExecuteDirectCache());
    EXPECT_EQ(events, QStringList{"complete: INSERT INTO cu (ID) VALUES (1)\n"});
    EXPECT_TRUE(sql->getExecuteDirectCache().isEmpty());
    EXPECT_EQ(rows(), 0);
}

TEST_P(KxsqlCache, EmptyFlushCommitsAnEmptyTransactionOnlyOnDbExpress)
{
    EXPECT_TRUE(sql->FlushExecuteDirectCache());
    QStringList expected;
    if (flushesInTransaction())
        expected << "before commit"
                 << "after commit";
    expected << "complete: ";
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(sql->InTransaction());
}

// A failing statement stops the flush; inside the Firebird transaction nothing stays written,
// on the Zeos back end (which has no transactions) the statements before it stay.
TEST_P(KxsqlCache, FailingFlushReportsDropsTheRestAndRollsBackItsTransaction)
{
    sql->setUseExecuteDirectCache(true);
    sql->Execute("INSERT INTO cu (ID) VALUES (1)");
    sql->Execute("INSERT INTO nothere (ID) VALUES (2)");
    sql->Execute("INSERT INTO cu (ID) VALUES (3)");
    events.clear();
    EXPECT_FALSE(sql->FlushExecuteDirectCache());
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0], "flush 0: INSERT INTO cu (ID) VALUES (1)");
    EXPECT_EQ(events[1], "flush 1: INSERT INTO nothere (ID) VALUES (2)");
    EXPECT_EQ(events[2], "error: KXSQL: FEDCACHE: " + errorMessage);
    EXPECT_FALSE(errorMessage.isEmpty());
    EXPECT_TRUE(sql->getExecuteDirectCache().isEmpty());
    EXPECT_FALSE(sql->InTransaction());
    EXPECT_EQ(rows(), flushesInTransaction() ? 0 : 1);
}

TEST_P(KxsqlCache, SchemaChangeInTheFlushIsUsableByTheStatementsAfterIt)
{
    sql->setUseExecuteDirectCache(true);
    sql->Execute("ALTER TABLE cu ADD CITY VARCHAR(50)");
    sql->Execute("INSERT INTO cu (ID, CITY) VALUES (1, 'Rom')");
    sql->Execute("UPDATE cu SET CITY = 'Oslo' WHERE CITY = 'Rom'");
    EXPECT_TRUE(sql->FlushExecuteDirectCache()) << errorMessage.toStdString();
    EXPECT_EQ(sql->rowsAffected(), 1);
    sql->setUseExecuteDirectCache(false);
    ASSERT_TRUE(sql->Select("cu", "CITY", ""));
    EXPECT_EQ(sql->getDataSet().fieldByName("CITY").asString(), "Oslo");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlCache);

} // namespace

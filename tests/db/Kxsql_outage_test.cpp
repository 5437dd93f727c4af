// A database that does not answer: another workstation's write held past the busy wait on SQLite,
// a connection ended between two statements on a server.
#include "db/KxSqlTransaction.h"
#include "support/DatabaseOutage.h"
#include "support/KxsqlEngineTest.h"

namespace {

class KxsqlOutage : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createGuestTable(1);
    }

    QStringList names()
    {
        QStringList read;
        KxDataSet &rows = sql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            read << rows.fieldByName("NAME").asString();
        return read;
    }
};

// Every kind of statement stops at the outage and tells it; none is taken for an empty answer or
// goes to the error event, and the same statement runs once the database answers again.
TEST_P(KxsqlOutage, EveryStatementTellsTheOutageAndRunsAgainAfterIt)
{
    struct Case {
        const char *what;
        std::function<bool(KxSQL &)> run;
    };
    const std::vector<Case> cases{
        {"select", [](KxSQL &sql) { return sql.Select("cu", "NAME", "WHERE ID = 1"); }},
        {"query", [](KxSQL &sql) { return sql.Query("SELECT NAME FROM cu WHERE ID = 1"); }},
        {"update", [](KxSQL &sql) { return sql.Update("cu", "NAME", "Gast 1", "WHERE ID = 1"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseOutage outage(*db, *sql);
        ASSERT_TRUE(outage.begin());
        const QString told = toldByOutage([&] { c.run(*sql); });
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
        EXPECT_FALSE(sql->isDataAvailable());
        outage.end();
        EXPECT_TRUE(c.run(*sql));
        ASSERT_TRUE(sql->Select("cu", "NAME", "WHERE ID = 1"));
        EXPECT_EQ(names(), QStringList{"Gast 1"});
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// On SQLite the transaction's own write keeps others out; a server's connection can end in it.
class KxsqlOutageOnServers : public KxsqlOutage {};

// A transaction whose connection ends keeps nothing of its work.
TEST_P(KxsqlOutageOnServers, ATransactionTheOutageFallsIntoKeepsNothing)
{
    DatabaseOutage outage(*db, *sql);
    const QString told = toldByOutage([&] {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        ASSERT_TRUE(sql->Update("cu", "NAME", "Neu", "WHERE ID = 1"));
        ASSERT_TRUE(outage.begin());
        sql->Select("cu", "NAME", "WHERE ID = 2");
        transaction.commit();
    });
    EXPECT_FALSE(told.isEmpty());
    outage.end();
    ASSERT_TRUE(sql->Select("cu", "NAME", "WHERE ID = 1"));
    EXPECT_EQ(names(), QStringList{"Gast 1"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlOutage);
INSTANTIATE_TEST_SUITE_P(Engines, KxsqlOutageOnServers, ::testing::Values(TestDatabase::MySQL, TestDatabase::Firebird),
                         engineTestName);

} // namespace

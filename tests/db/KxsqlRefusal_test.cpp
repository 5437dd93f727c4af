#include "db/KxSqlRefusal.h"
#include "db/KxSqlTransaction.h"
#include "support/DatabaseOutage.h"
#include "support/KxsqlEngineTest.h"
#include "support/RefusalStop.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// The component with the program's handler: a refused statement stops the command it belongs to.
class KxsqlRefusal : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createGuestTable();
        errors.attachStoppingTo(*sql);
    }

    int guests()
    {
        EXPECT_TRUE(sql->Select("cu", "COUNT(*)", ""));
        return sql->getDataSet().field(0).asInteger();
    }

    void insertGuest(int id)
    {
        sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{QString::number(id), "Gast"}, QString());
    }
};

struct RefusedStatement {
    const char *name;
    QString tag;
    std::function<void(KxSQL &)> run;
};

TEST_P(KxsqlRefusal, ARefusedStatementStopsTheCommandThereAndIsToldOnceUnderItsTag)
{
    const RefusedStatement refused[] = {
        {"select", "KXSQL: SELECT", [](KxSQL &sql) { sql.Select("missing_table", "*", ""); }},
        {"query", "KXSQL: QUERY", [](KxSQL &sql) { sql.Query("SELECT NOCOLUMN FROM cu"); }},
        {"execute", "KXSQL: EXECUTE", [](KxSQL &sql) { sql.Execute("UPDATE missing_table SET A = 1"); }},
        {"delete", "KXSQL: DELETE", [](KxSQL &sql) { sql.Delete("missing_table", ""); }},
        {"list mismatch", "KXSQL: INSERT_KEY_VALUE_COUNT_NOT_EQUAL",
         [](KxSQL &sql) {
             sql.Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"9"}, QString());
         }},
        {"update", "KXSQL: UPDATE", [](KxSQL &sql) { sql.Update("cu", "NOCOLUMN", "x", "WHERE ID = 1"); }},
    };
    for (const RefusedStatement &statement : refused) {
        SCOPED_TRACE(statement.name);
        errors.clear();
        bool wentOn = false;
        const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
            statement.run(*sql);
            wentOn = true;
            insertGuest(1);
        });
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->where(), statement.tag);
        EXPECT_FALSE(wentOn);
        EXPECT_EQ(errors.tags(), QStringList{statement.tag});
        EXPECT_EQ(guests(), 0);
    }
}

TEST_P(KxsqlRefusal, TheTransactionAroundARefusedStatementRollsBackWhole)
{
    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        insertGuest(1);
        insertGuest(2);
        sql->Select("missing_table", "*", "");
        insertGuest(3);
        transaction.commit();
    });

    ASSERT_TRUE(refusal);
    EXPECT_EQ(guests(), 0);
    EXPECT_EQ(errors.tags(), QStringList{"KXSQL: SELECT"});
    // The connection works on for the next command.
    {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        insertGuest(4);
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(guests(), 1);
}

TEST_P(KxsqlRefusal, ARefusalInsideAnotherStatementsEventPassesItsErrorHandling)
{
    sql->OnQueryComplete = [](KxSQL *sender, const QString &) { sender->Select("missing_table", "*", ""); };

    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] { sql->Query("SELECT * FROM cu"); });

    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->where(), "KXSQL: SELECT");
    EXPECT_EQ(errors.tags(), QStringList{"KXSQL: SELECT"});
}

TEST_P(KxsqlRefusal, AProbeAndAHandlerThatGoesOnKeepTheirAnswers)
{
    EXPECT_FALSE(sql->probe("SELECT * FROM missing_table"));
    EXPECT_TRUE(errors.errors().isEmpty());

    errors.attachTo(*sql);
    EXPECT_FALSE(sql->Select("missing_table", "*", ""));
    EXPECT_EQ(errors.tags(), QStringList{"KXSQL: SELECT"});
}

TEST_P(KxsqlRefusal, AScopesRollbackThatFailsWhileTheCommandUnwindsThrowsNothing)
{
    if (db->engine() == TestDatabase::SQLite)
        GTEST_SKIP() << "a rollback of a file's transaction does not fail";
    DatabaseOutage outage(*db, *sql);

    bool toldTheCommandsOwnFailure = false;
    try {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        insertGuest(1);
        ASSERT_TRUE(outage.begin());
        throw std::runtime_error("the command's own failure");
    } catch (const std::runtime_error &) {
        toldTheCommandsOwnFailure = true;
    }

    EXPECT_TRUE(toldTheCommandsOwnFailure);
    errors.attachTo(*sql);
    EXPECT_EQ(guests(), 0);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlRefusal);

} // namespace

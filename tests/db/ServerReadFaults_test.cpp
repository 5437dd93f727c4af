// A read the server fails for a fault of its own files (MariaDB may fail to delete a read's
// temporary table when many connections read the catalogue) is read once more before it is told;
// any other failure of a read is told at once, with the read run once.
#include "ProgramOnServer.h"

#include "db/KxDataSet.h"

namespace {

class ServerReadFaults : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        program.emplace(*db);
        ASSERT_TRUE(program->sql);
    }

    void TearDown() override
    {
        program.reset();
        EngineTest::TearDown();
    }

    // A function that fails with the server's error code on its first calls of the session, then
    // answers how often it was called.
    void makeFailingRead(int code, int failingCalls)
    {
        ASSERT_TRUE(program->sql->Execute(
            QStringLiteral("CREATE FUNCTION failing_read() RETURNS INT BEGIN "
                           "SET @reads = COALESCE(@reads, 0) + 1; "
                           "IF @reads <= %1 THEN SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = %2, "
                           "MESSAGE_TEXT = 'Error on delete of a temporary table'; END IF; "
                           "RETURN @reads; END")
                .arg(failingCalls)
                .arg(code)))
            << program->errors.told();
    }

    int reads()
    {
        EXPECT_TRUE(program->sql->Query(QStringLiteral("SELECT @reads"))) << program->errors.told();
        return program->sql->getDataSet().field(0).asInteger();
    }

    std::optional<ProgramComponent> program;
};

TEST_P(ServerReadFaults, AReadFailedByTheServersOwnFileIsReadOnceMoreOthersAreToldAtOnce)
{
    struct Case {
        const char *name;
        int code;
        int failingCalls;
        bool read;
        int readsRun;
    };
    const Case cases[] = {
        {"the server's file, once", 1011, 1, true, 2},
        {"the server's file, lasting", 1011, 5, false, 2},
        {"another failure", 1146, 1, false, 1},
    };
    for (const Case &readCase : cases) {
        SCOPED_TRACE(readCase.name);
        ASSERT_TRUE(program->sql->Execute(QStringLiteral("SET @reads = 0")));
        ASSERT_TRUE(program->sql->Execute(QStringLiteral("DROP FUNCTION IF EXISTS failing_read")));
        makeFailingRead(readCase.code, readCase.failingCalls);
        program->errors.clear();

        const Outcome outcome =
            outcomeOf(*program->sql, [](KxSQL &sql) { return sql.Query(QStringLiteral("SELECT failing_read()")); });

        EXPECT_EQ(outcome.ran, readCase.read);
        if (readCase.read) {
            EXPECT_EQ(program->sql->getDataSet().field(0).asInteger(), 2);
            EXPECT_TRUE(program->errors.errors().isEmpty()) << program->errors.told();
        } else {
            EXPECT_EQ(program->errors.errors().size(), 1) << program->errors.told();
        }
        EXPECT_EQ(reads(), readCase.readsRun);
    }
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ServerReadFaults, TestDatabase::MySQL);

} // namespace

// Another workstation's write on SQLite: a statement of the user's waits for it and tells the user
// that it waits; a step the program takes by itself gives up at once and is taken again later.
#include "db/DatabaseWait.h"
#include "db/KxSqlNoAnswer.h"
#include "db/SqliteDialect.h"
#include "support/DatabaseOutage.h"
#include "support/HeldSqliteWrite.h"
#include "support/KxsqlEngineTest.h"

namespace {

using namespace std::chrono_literals;

class SqliteWriteWait : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createGuestTable(1);
        DatabaseWait::setNotice([this](const QString &awaited) { told << awaited; });
        // Long enough that no hold of these tests outlasts it.
        SqliteDialect::setBusyWait(60s);
    }
    void TearDown() override
    {
        DatabaseWait::setNotice(nullptr);
        SqliteDialect::setBusyWait(m_busyWaitBefore);
        KxsqlEngineTest::TearDown();
    }

    QStringList told;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

// The user's statement waits for the other write, tells once that it waits and why, and runs
// when the write is done.
TEST_P(SqliteWriteWait, TheUsersStatementWaitsForTheWriteAndTellsThatItWaits)
{
    const HeldSqliteWrite other(db->databaseName(), DatabaseWait::NoticeDelay + 1500ms);
    ASSERT_TRUE(other.began());
    EXPECT_TRUE(sql->Update("cu", "NAME", "Gast 2", "WHERE ID = 1"));
    EXPECT_EQ(told, QStringList{DatabaseWait::busyText()});
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// The program's own step gives up long before the other write ends, tells nothing itself, and
// runs at its next turn.
TEST_P(SqliteWriteWait, TheProgramsOwnStepGivesUpAtOnceAndRunsAtItsNextTurn)
{
    {
        // Held until the step has answered: a step that waited for the write would not answer.
        HeldSqliteWrite other(db->databaseName(), 60s);
        ASSERT_TRUE(other.began());
        const QString stopped = toldByOutage([&] {
            const DatabaseWait::ShortWait shortWait;
            sql->Update("cu", "NAME", "Gast 2", "WHERE ID = 1");
        });
        other.release();
        EXPECT_FALSE(stopped.isEmpty());
        EXPECT_TRUE(told.isEmpty());
    }
    const DatabaseWait::ShortWait shortWait;
    EXPECT_TRUE(sql->Update("cu", "NAME", "Gast 2", "WHERE ID = 1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SqliteWriteWait, ::testing::Values(TestDatabase::SQLite), engineTestName);

} // namespace

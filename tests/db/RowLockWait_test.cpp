// Another workstation holds a changed row on a server: a statement of the user's waits for it,
// tells after about a second that it waits and why, and runs when the row is free; a step the
// program takes by itself gives up within a second, as another workstation's hold, not a refusal.
#include "db/DatabaseWait.h"
#include "db/KxSqlNoAnswer.h"
#include "db/RowLockWait.h"
#include "support/DatabaseOutage.h"
#include "support/HeldRowChange.h"
#include "support/KxsqlEngineTest.h"

#include <QElapsedTimer>

namespace {

using namespace std::chrono_literals;

class RowLockWaitOnServers : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "SQLite holds the whole file; its wait is its busy handler's";
        createGuestTable(1);
        DatabaseWait::setNotice([this](const QString &awaited) { told << Told{awaited, sinceStatement.elapsed()}; });
    }
    void TearDown() override
    {
        DatabaseWait::setNotice(nullptr);
        KxsqlEngineTest::TearDown();
    }

    struct Told {
        QString text;
        qint64 afterMs;
    };

    QList<Told> told;
    QElapsedTimer sinceStatement;
};

TEST_P(RowLockWaitOnServers, TheUsersStatementWaitsForTheRowTellingItAfterASecond)
{
    const HeldRowChange other(*db, QStringLiteral("UPDATE cu SET NAME = 'anders' WHERE ID = 1"), 3s,
                              HeldRowChange::End::Rollback);
    ASSERT_EQ(other.error(), QString());
    sinceStatement.start();
    EXPECT_TRUE(sql->Update("cu", "NAME", "Gast 2", "WHERE ID = 1"));
    const qint64 ran = sinceStatement.elapsed();

    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().text, RowLockWait::text());
    EXPECT_GE(told.first().afterMs, 900);
    EXPECT_LT(told.first().afterMs, 2500);
    EXPECT_GE(ran, 2500) << "the statement waited for the row";
    ASSERT_TRUE(sql->Query("SELECT NAME FROM cu WHERE ID = 1"));
    EXPECT_EQ(sql->getDataSet().field(0).asString(), "Gast 2");
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(RowLockWaitOnServers, TheProgramsOwnStepGivesUpAsAnotherWorkstationsHold)
{
    const HeldRowChange other(*db, QStringLiteral("UPDATE cu SET NAME = 'anders' WHERE ID = 1"), 4s,
                              HeldRowChange::End::Rollback);
    ASSERT_EQ(other.error(), QString());
    sinceStatement.start();
    const QString stopped = toldByOutage([&] {
        const DatabaseWait::ShortWait shortWait;
        sql->Update("cu", "NAME", "Gast 2", "WHERE ID = 1");
    });
    const qint64 ran = sinceStatement.elapsed();

    EXPECT_TRUE(stopped.startsWith("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben."))
        << stopped.toStdString();
    EXPECT_LT(ran, 2000);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RowLockWaitOnServers);

} // namespace

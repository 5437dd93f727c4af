#include "db/KxSqlNoAnswer.h"
#include "platform/IniFile.h"
#include "support/DatabaseOutage.h"
#include "support/KxsqlEngineTest.h"
#include "support/ServerGate.h"

namespace {

// The component reaches the server through a door the test closes and opens again: a server that
// is away and comes back.
class KxsqlReconnect : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "a database file has no server to be away";
        gate = std::make_unique<ServerGate>(db->host(), db->port());
        sql = throughGate(errors);
        ASSERT_TRUE(sql);
    }

    void TearDown() override
    {
        sql.reset();
        gate.reset();
        KxsqlEngineTest::TearDown();
    }

    std::unique_ptr<KxSQL> throughGate(ErrorRecorder &recorder)
    {
        IniFile(connection->folder().filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private)
            .writeString(KxsqlTestConnection::EntryName, QStringLiteral("Host"), gate->host());
        std::unique_ptr<KxSQL> component = connection->connect();
        if (component)
            recorder.attachTo(*component);
        return component;
    }

    bool answers() { return sql->Query(QStringLiteral("SELECT COUNT(*) FROM cu")) && sql->isDataAvailable(); }

    std::unique_ptr<ServerGate> gate;
};

TEST_P(KxsqlReconnect, AReconnectTheServerRefusesIsAnOutageAndTheNextStatementConnectsAgain)
{
    createTable("CREATE TABLE cu (ID INTEGER NOT NULL PRIMARY KEY)");
    ASSERT_TRUE(answers());

    gate->close();
    const QString lost = toldByOutage([&] { answers(); });
    const QString notReconnected = toldByOutage([&] { answers(); });

    EXPECT_TRUE(lost.startsWith("Die Datenbank hat nicht geantwortet, ")) << lost.toStdString();
    EXPECT_TRUE(notReconnected.startsWith("Die Datenbank hat nicht geantwortet, ")) << notReconnected.toStdString();
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();

    gate->open();
    EXPECT_TRUE(answers());
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(KxsqlReconnect, AFirstConnectThatReachesNoServerStaysARefusal)
{
    gate->close();
    ErrorRecorder firstErrors;
    const std::unique_ptr<KxSQL> first = throughGate(firstErrors);
    ASSERT_TRUE(first);

    EXPECT_TRUE(toldByOutage([&] { EXPECT_FALSE(first->Query(QStringLiteral("SELECT 1 FROM cu"))); }).isEmpty());
    EXPECT_EQ(firstErrors.tags(), QStringList{"KXSQL: QUERY"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlReconnect);

} // namespace

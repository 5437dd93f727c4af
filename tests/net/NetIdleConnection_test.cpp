// The coordination's own connection, left idle for longer than the server keeps an idle one: the
// next step of the coordination connects anew without a word.
#include "CoordinationTest.h"
#include "support/OpenedSession.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

using namespace std::chrono_literals;

class NetIdleConnection : public CoordinationTest {
protected:
    // Waits until the server has closed the connection.
    void idleUntilTheServerClosed(KxSQL &sql)
    {
        ASSERT_TRUE(sql.Query(QStringLiteral("SELECT CONNECTION_ID()")));
        const QString id = sql.getDataSet().field(0).asString();
        const QString held = QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ") + id;
        const QDeadlineTimer deadline(60s);
        while (!deadline.hasExpired() && column(held) != QStringList{"0"})
            QThread::msleep(200);
        ASSERT_EQ(column(held), QStringList{"0"}) << "the server kept the idle connection";
    }

    SystemClock clock;
};

TEST_P(NetIdleConnection, TheNextStepOfTheCoordinationConnectsAnewSilently)
{
    std::unique_ptr<KxSQL> ownedSql = connection->connect();
    ASSERT_TRUE(ownedSql);
    KxSQL &netSql = *ownedSql;
    ErrorRecorder netErrors;
    netErrors.attachTo(netSql);
    NetControl net(
        std::move(ownedSql), clock, [](int) {}, SessionIdentity{"IDLE", "PC-IDLE/user"});
    openSession(net);
    ASSERT_EQ(net.getNextId("CU"), 1);

    idleUntilTheServerClosed(netSql);

    EXPECT_EQ(net.getNextId("CU"), 2);
    EXPECT_TRUE(net.lockPeriod(1754006400, 1754006400 + 3 * 86400, 7));
    EXPECT_TRUE(net.isConnected());
    EXPECT_EQ(netErrors.tags(), QStringList());
    EXPECT_EQ(column("SELECT idx FROM nci WHERE name = 'CU'"), QStringList{"3"});
    EXPECT_EQ(count("nca"), 1);
    EXPECT_EQ(count("ncs"), 1);
}

BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(NetIdleConnection, "MySQL --wait-timeout=3");

} // namespace

// A statement cut at the answer limit whose stop did not reach the server, and the server was
// restarted before the session connected again: the cut connection went with the old server, and
// its number may now name another connection, which the session's next connection must leave
// running. A MariaDB server of the test's own.
#include "db/ServerAnswerLimit.h"
#include "support/DatabaseOutage.h"
#include "support/KxsqlTestConnection.h"
#include "support/RestartableServer.h"
#include "support/SilentLink.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <future>
#include <gtest/gtest.h>

namespace {

// Short for a test, long enough for a busy machine's answers.
constexpr std::chrono::seconds TestAnswerLimit{3};
const QString HoldName = QStringLiteral("brelvo_write_held");

// Gives the variable another value while it lives.
class VariableOverride {
public:
    VariableOverride(const QByteArray &name, const QString &value) : m_name(name), m_before(qgetenv(name))
    {
        qputenv(m_name.constData(), value.toUtf8());
    }
    ~VariableOverride() { qputenv(m_name.constData(), m_before); }
    VariableOverride(const VariableOverride &) = delete;
    VariableOverride &operator=(const VariableOverride &) = delete;

private:
    QByteArray m_name;
    QByteArray m_before;
};

QString firstValue(const QSqlDatabase &database, const QString &statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement) || !query.next())
        return QStringLiteral("failed: ") + query.lastError().text();
    return query.value(0).toString();
}

// Opens connections, in the calling thread, until one has the number; its name, empty when the
// numbers passed it. Every connection opened is named in the list.
QString connectionNumbered(const TestDatabase &db, int number, QStringList &names)
{
    for (;;) {
        names << QStringLiteral("stranger-%1").arg(names.size());
        const int id = firstValue(db.open(names.back()), "SELECT CONNECTION_ID()").toInt();
        if (id == number)
            return names.back();
        if (id <= 0 || id > number)
            return {};
    }
}

TEST(CutStatementStopRestart, TheNextConnectionLeavesAConnectionOfTheRestartedServerThatHasTheCutOnesNumber)
{
    RestartableServer server(TestDatabase::MySQL);
    if (!server.unavailableReason().isEmpty())
        GTEST_SKIP() << server.unavailableReason().toStdString();
    const VariableOverride address(server.addressVariable(), server.address());
    ServerAnswerLimit::set(TestAnswerLimit);
    const auto standardLimit = qScopeGuard([] { ServerAnswerLimit::set(ServerAnswerLimit::Standard); });
    TestDatabase db(TestDatabase::MySQL);
    ASSERT_TRUE(db.unavailableReason().isEmpty()) << db.unavailableReason().toStdString();
    // The program reaches the server through a link that can stop passing new connections.
    SilentLink link(db.host(), db.port());
    const KxsqlTestConnection connection(db);
    const std::unique_ptr<KxSQL> program = connection.connectThrough(link);
    ASSERT_TRUE(program);
    ErrorRecorder errors;
    errors.attachTo(*program);
    ASSERT_TRUE(program->Execute("CREATE TABLE t (ID bigint)"));
    ASSERT_TRUE(program->Execute(QStringLiteral("CREATE TRIGGER t_held BEFORE INSERT ON t FOR EACH ROW "
                                                "WHILE IS_FREE_LOCK('%1') = 0 DO DO SLEEP(0.05); END WHILE")
                                     .arg(HoldName)));
    QString cutId;
    {
        QSqlDatabase holding = db.open(QStringLiteral("write-hold"));
        ASSERT_EQ(firstValue(holding, QStringLiteral("SELECT GET_LOCK('%1', 0)").arg(HoldName)), "1");
        link.silenceNewConnections(SilentLink::NewConnections::Unanswered);
        EXPECT_FALSE(toldByOutage([&] { program->Execute("INSERT INTO t VALUES (1)"); }).isEmpty());
        cutId = firstValue(holding, "SELECT ID FROM information_schema.PROCESSLIST WHERE INFO = 'DO SLEEP(0.05)'");
        holding.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("write-hold"));
    ASSERT_GT(cutId.toInt(), 0) << cutId.toStdString();

    server.stop();
    ASSERT_TRUE(server.start()) << server.unavailableReason().toStdString();
    // Connections of another workstation, until one has the cut connection's number; it then works
    // on a statement of its own. A connection belongs to the thread that made it.
    std::promise<bool> numberTaken;
    auto strangersWork = std::async(std::launch::async, [&] {
        QStringList names;
        const QString stranger = connectionNumbered(db, cutId.toInt(), names);
        numberTaken.set_value(!stranger.isEmpty());
        const QString result =
            stranger.isEmpty() ? QString() : firstValue(QSqlDatabase::database(stranger), "SELECT SLEEP(5)");
        for (const QString &name : names) {
            QSqlDatabase::database(name).close();
            QSqlDatabase::removeDatabase(name);
        }
        return result;
    });
    ASSERT_TRUE(numberTaken.get_future().get()) << "the numbers passed the cut connection's";
    QSqlDatabase watching = db.open(QStringLiteral("watching"));
    const QString inHand =
        QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND INFO LIKE 'SELECT SLEEP%'")
            .arg(cutId);
    for (int look = 0; look < 100 && firstValue(watching, inHand) != "1"; ++look)
        QThread::msleep(20);
    ASSERT_EQ(firstValue(watching, inHand), "1");
    link.silenceNewConnections(SilentLink::NewConnections::Pass);
    EXPECT_TRUE(program->Query("SELECT ID FROM t"));
    EXPECT_EQ(strangersWork.get(), "0") << "the stranger's statement ran to its end";
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    watching.close();
    watching = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("watching"));
}

} // namespace

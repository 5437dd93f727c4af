// A server connection that died without a word: the program notices it within the answer limit,
// tells it as an outage and connects anew at its next statement, instead of waiting without end.
#include "PaymentRowsTest.h"
#include "db/DatabaseWait.h"
#include "db/KxSqlTransaction.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "support/DatabaseOutage.h"
#include "support/HeldRowChange.h"
#include "support/SilentLink.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <arpa/inet.h>
#include <cerrno>
#include <future>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Short for a test, long enough for a busy machine's answers.
constexpr std::chrono::seconds TestAnswerLimit{3};

const QString NoAnswerStart =
    QStringLiteral("Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen. Bitte prüfen Sie das "
                   "Netzwerk und den Datenbankserver und versuchen Sie es dann erneut.");
// The server's own reason follows.
const QString DetailStart = QStringLiteral("\n\nMeldung der Datenbank: ");

class KxsqlAnswerLimit : public PaymentRowsTest {
protected:
    void SetUp() override
    {
        ServerAnswerLimit::set(TestAnswerLimit);
        PaymentRowsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        link = std::make_unique<SilentLink>(db->host(), db->port());
        // Every connection of the test passes the link, a first connect of its own included.
        sql = connection->connectThrough(*link, KxsqlTestConnection::AfterLink::StaysOnLink);
        ASSERT_TRUE(sql);
        errors.attachTo(*sql);
    }

    void TearDown() override
    {
        // The server sees the link's connections end before the database is dropped.
        sql.reset();
        link.reset();
        PaymentRowsTest::TearDown();
        ServerAnswerLimit::set(ServerAnswerLimit::Standard);
    }

    static bool tellsTheOutage(const QString &told) { return told.startsWith(NoAnswerStart + DetailStart); }

    static bool insertThrough(KxSQL &program, int id)
    {
        return program.Insert("pa", QStringList{"N:ID", "AMOUNT"}, QStringList{QString::number(id), "1,00"}, "");
    }

    // Whether a plain connect to the port on this machine is taken or refused within the wait.
    static bool connectAnsweredWithin(int port, std::chrono::milliseconds wait)
    {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        const timeval limit{0, static_cast<suseconds_t>(wait.count() * 1000)};
        setsockopt(probe, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool answered = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0 ||
                              errno != EINPROGRESS;
        close(probe);
        return answered;
    }

    // A statement that connects again: what it told, and when the window's notices came and the
    // outage was told, in milliseconds after its start.
    struct ConnectAgain {
        QString told;
        QList<qint64> noticeAfter;
        qint64 toldAfter = 0;
    };

    // Inserts the row, with the window's notices recorded.
    ConnectAgain insertConnectingAgain(int id)
    {
        ConnectAgain again;
        QElapsedTimer waited;
        DatabaseWait::setNotice([&](const QString &awaited) {
            EXPECT_EQ(awaited, DatabaseWait::reconnectText());
            again.noticeAfter << waited.elapsed();
        });
        waited.start();
        again.told = toldByOutage([&] { insert(id); });
        again.toldAfter = waited.elapsed();
        DatabaseWait::setNotice(nullptr);
        return again;
    }

    // The window told once, after about a second, that the connection is being made again.
    static void expectOneNoticeAfterASecond(const ConnectAgain &again)
    {
        ASSERT_EQ(again.noticeAfter.size(), 1);
        EXPECT_GE(again.noticeAfter.first(), 900);
        EXPECT_LT(again.noticeAfter.first(), 2000);
    }

    QStringList indexNames()
    {
        const std::unique_ptr<KxSQL> reader = connection->connect();
        if (!reader || !reader->Query(reader->dialect().indexNamesQuery()))
            return {"unreadable"};
        QStringList names;
        KxDataSet &data = reader->getDataSet();
        for (data.first(); !data.eof(); data.next())
            names << data.field(0).asString().trimmed();
        return names;
    }

    std::unique_ptr<SilentLink> link;
};

TEST_P(KxsqlAnswerLimit, AStatementOnAConnectionThatDiedIsToldAsAnOutageAndTheNextConnectsAnew)
{
    ASSERT_TRUE(sql->Query("SELECT ID FROM pa"));
    link->silence();
    const QString told = toldByOutage([&] { sql->Query("SELECT ID FROM pa"); });
    EXPECT_TRUE(tellsTheOutage(told)) << told.toStdString();
    ASSERT_TRUE(insert(1));
    EXPECT_EQ(committedIds(), QStringList{"1"});
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(KxsqlAnswerLimit, ACommitOnAConnectionThatDiedIsToldAsAnOutageAndKeepsNothing)
{
    const QString told = toldByOutage([&] {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        ASSERT_TRUE(insert(1));
        link->silence();
        transaction.commit();
    });
    EXPECT_TRUE(tellsTheOutage(told)) << told.toStdString();
    EXPECT_TRUE(committedIds().isEmpty());
    KxSqlTransaction again(*sql, TransactionMode::Write);
    ASSERT_TRUE(insert(2));
    EXPECT_TRUE(again.commit());
    EXPECT_EQ(committedIds(), QStringList{"2"});
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// A statement of its own that the server works on beyond the limit is cut there and told as an
// outage, and the server does not make it afterwards: MariaDB goes on with a statement whose client
// has gone and commits it when it ends, so the change told as lost would be there after all (the
// user, told so, would make it again). Firebird's statement of its own is committed by the client.
TEST_P(KxsqlAnswerLimit, AStatementCutAtTheLimitIsNotMadeByTheServerAfterwards)
{
    if (db->engine() != TestDatabase::MySQL)
        GTEST_SKIP() << "a statement that sleeps: MariaDB's SLEEP";
    ASSERT_TRUE(insert(1));
    const auto serverWork = 2 * TestAnswerLimit;
    const QString told = toldByOutage([&] {
        sql->Execute(QStringLiteral("UPDATE pa SET AMOUNT = '3,00' WHERE ID = 1 AND SLEEP(%1) = 0")
                         .arg(serverWork.count()));
    });
    EXPECT_TRUE(tellsTheOutage(told)) << told.toStdString();
    // Beyond the end of the server's work.
    std::this_thread::sleep_for(serverWork - TestAnswerLimit + std::chrono::seconds(1));
    EXPECT_EQ(committedRows(), QStringList{"1=1,00"});
    ASSERT_TRUE(insert(2));
    EXPECT_EQ(committedIds(), (QStringList{"1", "2"}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// A caller that connects again before its scope ends: the scope's end gives up the transaction the
// dead connection took along, and asks the new connection for nothing of it.
TEST_P(KxsqlAnswerLimit, AScopeWhoseConnectionDiedEndsWithoutAFurtherFailureAfterAReconnect)
{
    QString told;
    {
        KxSqlTransaction transaction(*sql, TransactionMode::Write);
        ASSERT_TRUE(insert(1));
        link->silence();
        told = toldByOutage([&] { insert(2); });
        ASSERT_TRUE(sql->SetConnectionActive(true));
        told += toldByOutage([&] { insert(3); });
    }
    EXPECT_EQ(told.count(NoAnswerStart), 2) << told.toStdString();
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    EXPECT_TRUE(committedIds().isEmpty());
    ASSERT_TRUE(insert(4));
    EXPECT_EQ(committedIds(), QStringList{"4"});
}

// A server that takes the connection but never answers it, or greets it and then never answers its
// login: the open is given up within the limit. A first connect fails as settings that do not work;
// a connect again, to a database reached before, is told as an outage, and the next one works once
// the server answers again.
TEST_P(KxsqlAnswerLimit, AConnectTheServerNeverAnswersIsGivenUpWithinTheLimit)
{
    struct Case {
        const char *name;
        SilentLink::NewConnections silence;
    };
    int id = 0;
    for (const Case &c : {Case{"never answering", SilentLink::NewConnections::Silent},
                          Case{"greeting, then never answering", SilentLink::NewConnections::SilentAfterGreeting}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(insert(++id));
        ASSERT_TRUE(sql->SetConnectionActive(false));
        link->silenceNewConnections(c.silence);
        const std::unique_ptr<KxSQL> firstConnect = connection->connect();
        ASSERT_TRUE(firstConnect);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(firstConnect->SetConnectionActive(true));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2 * TestAnswerLimit);
        const QString told = toldByOutage([&] { insert(100 + id); });
        EXPECT_TRUE(tellsTheOutage(told)) << told.toStdString();
        link->silenceNewConnections(SilentLink::NewConnections::Pass);
        ASSERT_TRUE(insert(++id));
    }
    EXPECT_EQ(committedIds(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// Work beside the window that ends with the program cuts its connection: also one still being
// opened to a server that takes it and never answers, whose connect is then given up at once, not
// at the limit.
TEST_P(KxsqlAnswerLimit, AConnectInHandIsCutFromAnotherThreadAtOnce)
{
    ServerAnswerLimit::set(std::chrono::seconds(30));
    const auto limitBack = qScopeGuard([] { ServerAnswerLimit::set(TestAnswerLimit); });
    link->silenceNewConnections(SilentLink::NewConnections::Silent);
    const std::unique_ptr<KxSQL> beside = connection->connect();
    ASSERT_TRUE(beside);
    QElapsedTimer waited;
    waited.start();
    std::future<bool> opened = std::async(std::launch::async, [&] { return beside->SetConnectionActive(true); });
    // Cut again until the connect has ended: the first cut may come before its socket is there.
    while (opened.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready && waited.elapsed() < 40000)
        beside->cutConnection();
    EXPECT_FALSE(opened.get());
    EXPECT_LT(waited.elapsed(), 5000);
    link->silenceNewConnections(SilentLink::NewConnections::Pass);
    ASSERT_TRUE(insert(1));
    EXPECT_EQ(committedIds(), QStringList{"1"});
}

// A connect again to a server that takes the connection but never answers, in the window's
// thread: after about a second the window tells that the connection is being made again, and the
// outage is told within the limit.
TEST_P(KxsqlAnswerLimit, AConnectAgainThatWaitsIsToldAfterASecondAndGivenUpWithinTheLimit)
{
    ASSERT_TRUE(insert(1));
    ASSERT_TRUE(sql->SetConnectionActive(false));
    link->silenceNewConnections(SilentLink::NewConnections::Silent);
    const ConnectAgain again = insertConnectingAgain(2);

    EXPECT_TRUE(tellsTheOutage(again.told)) << again.told.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOneNoticeAfterASecond(again));
    EXPECT_LT(again.toldAfter, std::chrono::milliseconds(TestAnswerLimit).count() + 1500);
    link->silenceNewConnections(SilentLink::NewConnections::Pass);
    ASSERT_TRUE(insert(3));
    EXPECT_EQ(committedIds(), (QStringList{"1", "3"}));
}

// A host that drops every packet, switched off or behind a firewall that answers nothing: the first
// connect and a connect again after an outage are told as an outage within the limit, the connect
// again after its notice, and the next connect works once the host answers again.
TEST_P(KxsqlAnswerLimit, AConnectToAHostThatDropsEveryPacketIsToldAsAnOutageWithinTheLimit)
{
    ASSERT_TRUE(insert(1));
    link->silence();
    EXPECT_TRUE(tellsTheOutage(toldByOutage([&] { insert(100); })));
    link->silenceNewConnections(SilentLink::NewConnections::Unanswered);
    ASSERT_FALSE(connectAnsweredWithin(link->port(), std::chrono::milliseconds(500)))
        << "the system answers a connect to a full listener queue";

    const ConnectAgain again = insertConnectingAgain(2);

    const std::unique_ptr<KxSQL> firstConnect = connection->connect();
    ASSERT_TRUE(firstConnect);
    QElapsedTimer waited;
    waited.start();
    const QString toldFirst = toldByOutage([&] { insertThrough(*firstConnect, 3); });
    const qint64 toldFirstAfter = waited.elapsed();
    // MariaDB's client ends its connect within its own limit; a first connect it cannot make is
    // told as the connection's settings, as for a host that does not exist.
    const bool firstToldAsOutage = db->engine() == TestDatabase::Firebird;

    const qint64 withinLimit = std::chrono::milliseconds(TestAnswerLimit).count() + 1500;
    EXPECT_TRUE(tellsTheOutage(again.told)) << again.told.toStdString();
    EXPECT_LT(again.toldAfter, withinLimit);
    ASSERT_NO_FATAL_FAILURE(expectOneNoticeAfterASecond(again));
    if (firstToldAsOutage)
        EXPECT_TRUE(tellsTheOutage(toldFirst)) << toldFirst.toStdString();
    EXPECT_LT(toldFirstAfter, withinLimit);

    link->silenceNewConnections(SilentLink::NewConnections::Pass);
    ASSERT_TRUE(insert(4));
    ASSERT_TRUE(insertThrough(*firstConnect, 5));
    EXPECT_EQ(committedIds(), (QStringList{"1", "4", "5"}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// Long work (an index built, a column filled in every booking) may outlast the standard limit on a
// large agency under load: while it runs, an answer is awaited beyond it, and only then. Here the
// answer comes late because another connection holds the row the statement changes for twice the
// limit. The write runs in a transaction, as the program's writes do: a server that learns of the
// cut only once the row is free keeps nothing of it.
TEST_P(KxsqlAnswerLimit, DuringLongWorkAnAnswerIsAwaitedBeyondTheLimit)
{
    ASSERT_TRUE(insert(1));
    struct Case {
        const char *name;
        bool longWork;
        bool answered;
    };
    for (const Case &c : {Case{"no long work", false, false}, Case{"long work", true, true}}) {
        SCOPED_TRACE(c.name);
        std::optional<ServerAnswerLimit::LongWork> longWork;
        if (c.longWork)
            longWork.emplace();
        QString otherError;
        QString told;
        std::chrono::steady_clock::duration waited{};
        {
            const HeldRowChange other(*db, "UPDATE pa SET AMOUNT = '2,00' WHERE ID = 1", 2 * TestAnswerLimit,
                                      HeldRowChange::End::Rollback);
            otherError = other.error();
            const auto start = std::chrono::steady_clock::now();
            told = toldByOutage([&] {
                KxSqlTransaction transaction(*sql, TransactionMode::Write);
                sql->Execute("UPDATE pa SET AMOUNT = '3,00' WHERE ID = 1");
                transaction.commit();
            });
            waited = std::chrono::steady_clock::now() - start;
        }

        ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
        EXPECT_EQ(told.isEmpty(), c.answered) << told.toStdString();
        EXPECT_EQ(committedRows(), QStringList{c.answered ? "1=3,00" : "1=1,00"});
        // Cut at the standard limit, not when the other connection let the row go.
        if (!c.answered)
            EXPECT_LT(waited, 2 * TestAnswerLimit - std::chrono::milliseconds(500));
        EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    }
}

// The index step is long work: an index whose build waits beyond the standard limit (here for
// another connection's change of its table) is built, on a connection and in a thread of its own as
// a build beside the user's work runs, while an ordinary statement of the user's meanwhile is still
// cut at the limit.
TEST_P(KxsqlAnswerLimit, TheIndexStepAwaitsAnIndexBeyondTheLimitWhileTheUsersStatementsKeepIt)
{
    ASSERT_TRUE(insert(1));
    ASSERT_TRUE(insert(2));
    const SearchIndexes::Index index{
        "pa_amount", "pa", {"AMOUNT"}, false, {sql->dialect().missingIndexStatement("pa_amount", "pa", {"AMOUNT"})}};
    QList<SearchIndexes::Failure> failures;
    QString toldOrdinary;
    QString toldBuilding;
    std::chrono::steady_clock::duration ordinaryWaited{};
    {
        const HeldRowChange other(*db, "UPDATE pa SET AMOUNT = '2,00' WHERE ID = 2", 3 * TestAnswerLimit,
                                  HeldRowChange::End::Rollback);
        ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
        std::promise<void> building;
        std::thread build([&] {
            const std::unique_ptr<KxSQL> builder = connection->connect();
            toldBuilding = toldByOutage(
                [&] { failures = SearchIndexes::create(*builder, {index}, [&](int, int) { building.set_value(); }); });
        });
        building.get_future().wait();
        const auto start = std::chrono::steady_clock::now();
        toldOrdinary = toldByOutage([&] { sql->Execute("UPDATE pa SET AMOUNT = '3,00' WHERE ID = 2"); });
        ordinaryWaited = std::chrono::steady_clock::now() - start;
        build.join();
    }

    EXPECT_TRUE(tellsTheOutage(toldOrdinary)) << toldOrdinary.toStdString();
    EXPECT_LT(ordinaryWaited, 2 * TestAnswerLimit);
    EXPECT_TRUE(toldBuilding.isEmpty()) << toldBuilding.toStdString();
    for (const SearchIndexes::Failure &failure : failures)
        ADD_FAILURE() << failure.statement.toStdString() << ": " << failure.reason.toStdString();
    const QStringList indexes = indexNames();
    EXPECT_TRUE(indexes.contains("pa_amount", Qt::CaseInsensitive)) << indexes.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, KxsqlAnswerLimit, ::testing::Values(TestDatabase::MySQL, TestDatabase::Firebird),
                         engineTestName);

} // namespace

// The server port whose connection the session watches, wherever the connection names it.
TEST(FirebirdAnswerLimit, TheWatchedPortIsTheOneTheConnectionNames)
{
    struct Case {
        const char *host;
        int port;
        const char *database;
        int watched;
    };
    const Case cases[] = {
        {"db.example", -1, "/data/agency.fdb", 3050},
        {"db.example", 3051, "/data/agency.fdb", 3051},
        {"", -1, "db.example/3052:/data/agency.fdb", 3052},
        {"", -1, "db.example:/data/agency.fdb", 3050},
        {"", -1, "C:/Daten/agency.fdb", 3050},
    };
    const SqlDialect &firebird = SqlDialect::forConnectionType("Firebird");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.database);
        QSqlDatabase database = QSqlDatabase::addDatabase("QIBASE", "watched-port");
        database.setHostName(c.host);
        database.setPort(c.port);
        database.setDatabaseName(c.database);
        EXPECT_EQ(firebird.unlimitedAnswersPort(database), c.watched);
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase("watched-port");
    }
}

// The server asked whether its host answers before the client library connects: the one the
// connection reaches over TCP, none where the library reaches it otherwise.
TEST(ServerAnswerLimit, TheServerAskedBeforeAConnectIsTheOneTheConnectionReachesOverTcp)
{
    struct Case {
        const char *engine;
        const char *host;
        int port;
        const char *database;
        const char *asked; // "host:port", empty for none
    };
    const Case cases[] = {
        {"Firebird", "db.example", -1, "/data/agency.fdb", "db.example:3050"},
        {"Firebird", "db.example", 3051, "/data/agency.fdb", "db.example:3051"},
        {"Firebird", "", -1, "db.example/3052:/data/agency.fdb", "db.example:3052"},
        {"Firebird", "", -1, "db.example:/data/agency.fdb", "db.example:3050"},
        {"Firebird", "", -1, "C:/Daten/agency.fdb", ""},
        {"Firebird", "", -1, "/data/agency.fdb", ""},
        {"Firebird", "", -1, "inet://db.example:3053//data/agency.fdb", ""},
        {"MySQL", "db.example", 3307, "agency", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.host + " " + c.database);
        const SqlDialect &dialect = SqlDialect::forConnectionType(c.engine);
        QSqlDatabase database = QSqlDatabase::addDatabase(dialect.qtDriver(), "asked-server");
        database.setHostName(c.host);
        database.setPort(c.port);
        database.setDatabaseName(c.database);
        const std::optional<ServerAddress> asked = dialect.tcpServer(database);
        EXPECT_EQ(asked ? QStringLiteral("%1:%2").arg(asked->host).arg(asked->port) : QString(), c.asked);
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase("asked-server");
    }
}

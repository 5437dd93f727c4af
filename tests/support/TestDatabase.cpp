/*
 * Makes a database for a test on the engine its parameter names and removes it afterwards. An
 * empty m_unavailable means ready throughout: the create functions store the error text there, and
 * SetUp turns it into a skip or a failure. Server addresses come from environment variables read
 * at creation, which lets engineDatabase point a new TestDatabase at a server started with special
 * options by changing the variable for a moment. Those servers are kept in one map until the suite
 * ends.
 */
#include "support/TestDatabase.h"

#include "db/FirebirdDatabaseFile.h"
#include "db/SqlDialect.h"
#include "support/RestartableServer.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

const QString TestDatabase::SQLite = QStringLiteral("SQLite");
const QString TestDatabase::MySQL = QStringLiteral("MySQL");
const QString TestDatabase::Firebird = QStringLiteral("Firebird");

namespace {

struct ServerAddress {
    QString user, password, host, folder;
    int port = 0;
};

// user:password@host:port[/folder]
std::optional<ServerAddress> parseServer(const QString &text)
{
    // The password may be empty or hold a colon, but no @. "a:b@localhost:3306/data" gives the
    // user a, the password b, the host localhost, the port 3306 and the folder /data, with its
    // leading slash.
    static const QRegularExpression pattern(QStringLiteral("^([^:@]+):([^@]*)@([^:/]+):(\\d+)(/.*)?$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The values follow the order of the struct's members, so the folder, group 5, comes before
    // the port, group 4.
    return ServerAddress{match.captured(1), match.captured(2), match.captured(3), match.captured(5),
                         match.captured(4).toInt()};
}

QString uniqueName()
{
    // The process id and a random number below 10^12 keep test binaries running side by side
    // apart. Only letters, digits and underscores occur, so the name can stand unquoted in the SQL
    // statements.
    return QStringLiteral("brelvo_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
}

// A throwaway server-level connection for creating and dropping databases.
class AdminConnection {
public:
    explicit AdminConnection(const TestDatabase &target) : m_name(QStringLiteral("admin_") + uniqueName())
    {
        // No database name is set, as the one to be created does not exist yet. Only the
        // connection's name is kept as a member: removeDatabase wants no QSqlDatabase handle left
        // alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        db.setHostName(target.host());
        db.setPort(target.port());
        db.setUserName(target.user());
        db.setPassword(target.password());
        m_ok = db.open();
        m_error = db.lastError().text();
    }
    ~AdminConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QString exec(const QString &statement)
    {
        // The result is empty on success; a connection that never opened answers every statement
        // with its opening error.
        if (!m_ok)
            return m_error;
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(statement) ? QString() : query.lastError().text();
    }

private:
    QString m_name;
    bool m_ok = false;
    QString m_error;
};

FirebirdDatabaseFile::Location firebirdLocation(const TestDatabase &db)
{
    return {db.host(), db.port(), db.databaseName(), db.user(), db.password()};
}

} // namespace

TestDatabase::TestDatabase(const QString &engine) : m_engine(engine)
{
    if (engine == SQLite) {
        m_sqliteFolder = std::make_unique<QTemporaryDir>();
        // Only the path is settled here; SQLite makes the file when a connection first needs it.
        m_databaseName = m_sqliteFolder->filePath(QStringLiteral("brelvo.sqlite"));
    } else if (engine == MySQL) {
        createMySql(uniqueName());
    } else if (engine == Firebird) {
        createFirebird(uniqueName());
    } else {
        m_unavailable = QStringLiteral("unknown engine ") + engine;
    }
}

TestDatabase::TestDatabase(const QString &engine, const QString &keptName) : m_engine(engine)
{
    if (engine == MySQL || engine == Firebird) {
        // Set before the create functions run, because both read it to accept a database that
        // exists already.
        m_kept = true;
        if (engine == MySQL)
            createMySql(keptName);
        else
            createFirebird(keptName);
        return;
    }
    m_sqliteFolder = std::make_unique<QTemporaryDir>();
    m_databaseName = m_sqliteFolder->filePath(QStringLiteral("brelvo.sqlite"));
    if (engine != SQLite)
        m_unavailable = QStringLiteral("unknown engine ") + engine;
}

TestDatabase::~TestDatabase()
{
    // Nothing was made, or it is meant to stay. An SQLite file goes with its temporary folder.
    if (!m_unavailable.isEmpty() || m_kept)
        return;
    if (m_engine == MySQL)
        dropMySql();
    else if (m_engine == Firebird)
        FirebirdDatabaseFile::drop(firebirdLocation(*this));
}

void TestDatabase::recreate()
{
    if (m_engine == MySQL) {
        dropMySql();
        createMySql(m_databaseName);
    } else if (m_engine == Firebird) {
        // createFirebird is not used here: it would build a path around m_databaseName, which is
        // already the full path of the file.
        FirebirdDatabaseFile::drop(firebirdLocation(*this));
        m_unavailable = FirebirdDatabaseFile::create(firebirdLocation(*this));
    }
}

void TestDatabase::createMySql(const QString &name)
{
    const auto server = parseServer(qEnvironmentVariable("BRELVO_TEST_MYSQL"));
    if (!server) {
        m_unavailable = QStringLiteral("BRELVO_TEST_MYSQL is not set (user:password@host:port)");
        return;
    }
    m_host = server->host;
    m_port = server->port;
    m_user = server->user;
    m_password = server->password;
    m_databaseName = name;
    // The connection reads its address from this object, so the members above must be filled
    // first.
    AdminConnection admin(*this);
    const QString ifMissing = m_kept ? QStringLiteral("IF NOT EXISTS ") : QString();
    m_unavailable =
        admin.exec(QStringLiteral("CREATE DATABASE %1%2 CHARACTER SET utf8mb4").arg(ifMissing, m_databaseName));
}

void TestDatabase::dropMySql()
{
    AdminConnection admin(*this);
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_databaseName));
}

void TestDatabase::createFirebird(const QString &name)
{
    const auto server = parseServer(qEnvironmentVariable("BRELVO_TEST_FIREBIRD"));
    if (!server || server->folder.isEmpty()) {
        m_unavailable = QStringLiteral("BRELVO_TEST_FIREBIRD is not set (user:password@host:port/folder)");
        return;
    }
    m_host = server->host;
    m_port = server->port;
    m_user = server->user;
    m_password = server->password;
    m_databaseName = server->folder + u'/' + name + QStringLiteral(".fdb");
    m_unavailable = FirebirdDatabaseFile::create(firebirdLocation(*this));
    // A kept database the server holds already is used as it is.
    if (m_kept && !m_unavailable.isEmpty()) {
        // Creation also fails when the file exists, so opening it tells the two cases apart. If
        // that fails too, the error from the creation stays as the reason.
        const QString probe = QStringLiteral("kept_") + uniqueName();
        if (open(probe).isOpen())
            m_unavailable.clear();
        // The handle that open() returned is gone with the condition above, so the connection can
        // be removed.
        QSqlDatabase::removeDatabase(probe);
    }
}

// The engine names are the connection types the program's dialects are chosen by.
const SqlDialect &TestDatabase::dialect() const
{
    return SqlDialect::forConnectionType(m_engine);
}

QString TestDatabase::qtDriver() const
{
    return dialect().qtDriver();
}

QSqlDatabase TestDatabase::open(const QString &connectionName) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(qtDriver(), connectionName);
    db.setDatabaseName(m_databaseName);
    if (m_engine != SQLite) {
        db.setHostName(m_host);
        db.setPort(m_port);
        db.setUserName(m_user);
        db.setPassword(m_password);
    }
    dialect().prepare(db);
    // A failed open returns the closed connection, and the caller has to check isOpen(). The steps
    // below need a live session.
    if (!db.open())
        return db;
    dialect().prepareOpened(db);
    for (const QString &statement : dialect().sessionStatements())
        QSqlQuery(db).exec(statement);
    return db;
}

namespace {

// The servers of the running suite, by their options.
std::map<QString, std::unique_ptr<RestartableServer>> &serversWithOptions()
{
    static std::map<QString, std::unique_ptr<RestartableServer>> servers;
    return servers;
}

} // namespace

RestartableServer &suiteServer(const QString &engine, const QStringList &options)
{
    // A new key yields an empty pointer, which is filled on the spot. The returned reference holds
    // until endSuiteServers.
    std::unique_ptr<RestartableServer> &server = serversWithOptions()[options.join(u' ')];
    if (!server)
        server = std::make_unique<RestartableServer>(engine, options);
    return *server;
}

void endSuiteServers()
{
    serversWithOptions().clear();
}

namespace {

// A fresh database of the engine, on a server of the suite's own where options follow it.
std::unique_ptr<TestDatabase> engineDatabase(const QString &parameter, QString &unavailable)
{
    // "MySQL --autocommit=0" splits into the engine MySQL and one option. The parameter must hold
    // at least one word, as takeFirst needs an element.
    QStringList options = parameter.split(u' ', Qt::SkipEmptyParts);
    const QString engine = options.takeFirst();
    if (options.isEmpty())
        return std::make_unique<TestDatabase>(engine);
    const RestartableServer &server = suiteServer(engine, options);
    unavailable = server.unavailableReason();
    if (!unavailable.isEmpty())
        return nullptr;
    const QByteArray variable = server.addressVariable();
    // The constructor finds its server through this variable, so it is changed only around that
    // call. If it was unset it comes back empty, which parseServer rejects just the same.
    const QByteArray before = qgetenv(variable.constData());
    qputenv(variable.constData(), server.address().toUtf8());
    auto database = std::make_unique<TestDatabase>(engine);
    qputenv(variable.constData(), before);
    return database;
}

} // namespace

void EngineTest::TearDownTestSuite()
{
    endSuiteServers();
}

void EngineTest::SetUp()
{
    QString serverUnavailable;
    db = engineDatabase(GetParam(), serverUnavailable);
    if (db && db->unavailableReason().isEmpty())
        return;
    // db is null only when the suite's own server could not be had; otherwise the database knows
    // the reason itself.
    const std::string reason = (db ? db->unavailableReason() : serverUnavailable).toStdString();
    if (qEnvironmentVariable("BRELVO_REQUIRE_ENGINES") == u"1")
        FAIL() << GetParam().toStdString() << ": " << reason;
    GTEST_SKIP() << reason;
}

std::string engineTestName(const ::testing::TestParamInfo<QString> &info)
{
    // GoogleTest allows only letters, digits and underscores in these names. A run of other
    // characters counts as one separator, so " --" leaves a single underscore.
    static const QRegularExpression notOfAName(QStringLiteral("[^A-Za-z0-9]+"));
    return info.param.split(notOfAName, Qt::SkipEmptyParts).join(u'_').toStdString();
}

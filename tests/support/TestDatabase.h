#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class RestartableServer;
class SqlDialect;

// A fresh, empty database of one engine for one test, removed again when the object dies.
// SQLite is always there (a file in a temporary folder); MariaDB and Firebird when the variables
// name a server:
//   BRELVO_TEST_MYSQL    = user:password@host:port           (the user may create databases)
//   BRELVO_TEST_FIREBIRD = user:password@host:port/folder    (folder: where the server keeps the files)
// With BRELVO_REQUIRE_ENGINES=1 a missing server fails the test instead of skipping it.
class TestDatabase {
public:
    static const QString SQLite;
    static const QString MySQL;
    static const QString Firebird;
    static QStringList engines() { return {SQLite, MySQL, Firebird}; }

    explicit TestDatabase(const QString &engine);
    // A server database of that name that outlives the object, made where it is missing, for
    // benchmarks that keep a large generated agency from run to run. SQLite: a fresh file as above.
    TestDatabase(const QString &engine, const QString &keptName);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Empty when the database is ready; else why it is not.
    const QString &unavailableReason() const { return m_unavailable; }

    const QString &engine() const { return m_engine; }
    const QString &host() const { return m_host; }
    int port() const { return m_port; }
    // SQLite: the file; MySQL: the database name; Firebird: the file as the server sees it.
    const QString &databaseName() const { return m_databaseName; }
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }
    // The Qt driver: QSQLITE, QMYSQL or QIBASE.
    QString qtDriver() const;

    // A Qt connection of the given name on this database, opened the way the program opens it.
    QSqlDatabase open(const QString &connectionName) const;

    // Drops the server database and makes it anew, empty.
    void recreate();

private:
    const SqlDialect &dialect() const;
    void createMySql(const QString &name);
    void createFirebird(const QString &name);
    void dropMySql();

    QString m_engine;
    QString m_unavailable;
    QString m_host;
    int m_port = 0;
    QString m_databaseName;
    QString m_user;
    QString m_password;
    bool m_kept = false;
    std::unique_ptr<QTemporaryDir> m_sqliteFolder;
};

// The server of the engine the running suite's cases share, started with the options at its first
// use; endSuiteServers stops every such server.
RestartableServer &suiteServer(const QString &engine, const QStringList &options);
void endSuiteServers();

// Parameterised by engine: SetUp provides a fresh database in `db`, skipping (or, when
// engines are required, failing) where the engine is not configured. Server options after the
// engine ("MySQL --autocommit=0") give a database on a MariaDB server of the suite's own started
// with them, as an administrator may set it: one server for each set of options, shared by the
// suite's cases and stopped after its last.
class EngineTest : public ::testing::TestWithParam<QString> {
public:
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    // Dropped with the fixture, after every member of the derived fixtures: a server will not drop
    // a database a connection of theirs still holds.
    std::unique_ptr<TestDatabase> db;
};

// Names the instantiations after the engine and its server's options:
// Engines/Suite.Test/MySQL, ServerOptions/Suite.Test/MySQL_autocommit_0.
std::string engineTestName(const ::testing::TestParamInfo<QString> &info);

#define BRELVO_INSTANTIATE_ENGINE_TESTS(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(TestDatabase::engines()), engineTestName)

// For behaviour only some engines have (Firebird's update conflicts, say).
#define BRELVO_INSTANTIATE_ENGINE_TEST_FOR(Suite, ...)                                                                 \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(__VA_ARGS__), engineTestName)

// The suite's cases on MariaDB servers started with the options given, one set of options each.
#define BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(Suite, ...)                                                         \
    INSTANTIATE_TEST_SUITE_P(ServerOptions, Suite, ::testing::Values(__VA_ARGS__), engineTestName)

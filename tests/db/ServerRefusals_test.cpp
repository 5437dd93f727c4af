// The server's refusals told as what they are, in German with what its administrator can change,
// never as a missing record or a network outage: every connection taken (max_connections), a
// statement over max_allowed_packet, a user without the right to write.
#include "ProgramOnServer.h"

#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "platform/IniFile.h"
#include "support/OwnMariaDbSuite.h"

#include <QCoreApplication>

namespace {

// --- A server whose every connection is taken ---

constexpr int FewestConnections = 10;

// Its list() gives the command line options of the server that OwnMariaDbSuite runs; the limit is
// the same constant that takeEveryConnection() counts against.
struct FullServerOptions {
    static QStringList list() { return {QStringLiteral("--max-connections=%1").arg(FewestConnections)}; }
};

// The connections taken stay open in held, so the server remains full until a test clears the
// vector.
class FullServer : public OwnMariaDbSuite<FullServerOptions> {
protected:
    // Takes every connection the server gives (one more for an administrator's rights).
    void takeEveryConnection()
    {
        // Twelve attempts, i from 0 to 11: ten fill the limit and MariaDB grants one more to a
        // user with administrator's rights, so the twelfth at the latest has to be refused.
        // Connections that are already open bring the refusal sooner.
        for (int i = 0; i <= FewestConnections + 1; ++i) {
            auto client = std::make_unique<ServerClient>(*db, QStringLiteral("held%1").arg(i), db->databaseName());
            if (!client->isOpen()) {
                // 1040 is the server's code for too many connections. A client that fails to open
                // for another reason fails the test here instead of passing for a full server.
                ASSERT_EQ(client->error().nativeErrorCode(), QStringLiteral("1040"))
                    << client->error().text().toStdString();
                return;
            }
            // Kept beyond the loop's turn; a client destroyed here would give its place back and
            // the server would never fill.
            held.push_back(std::move(client));
        }
        FAIL() << "the server took every connection asked for";
    }

    std::vector<std::unique_ptr<ServerClient>> held;
};

// The row with ID 7 is stored before the server fills up, so an answer that the record is missing
// would be false. Both components must report the full server, and the first must find the row
// once there is room again.
TEST_F(FullServer, ACommandFindingEveryConnectionTakenIsToldSoNotAsAMissingRecord)
{
    ProgramComponent program(*db);
    ASSERT_TRUE(program.sql);
    ASSERT_TRUE(program.sql->Execute(QStringLiteral("CREATE TABLE ro (ID bigint, NAME text) ENGINE=InnoDB")));
    ASSERT_TRUE(program.sql->Execute(QStringLiteral("INSERT INTO ro VALUES (7, 'Haus am See')")));
    // Its connection was closed (ended by the server, or by an administrator); another workstation
    // has not connected yet.
    program.sql->SetConnectionActive(false);
    ProgramComponent second(*db);
    ASSERT_TRUE(second.sql);
    // Comes after the table is made and the first component's connection is given up: a connection
    // still open would let its Select through without asking the server for a new one.
    takeEveryConnection();

    struct Read {
        const char *name;
        KxSQL &sql;
    };
    // A connection made anew, and a workstation's first.
    for (const Read &read : {Read{"again", *program.sql}, Read{"first", *second.sql}}) {
        SCOPED_TRACE(read.name);
        const Outcome outcome = outcomeOf(read.sql, [](KxSQL &sql) {
            return sql.Select(QStringLiteral("ro"), QStringLiteral("*"), QStringLiteral("WHERE ID = 7"));
        });

        // The streamed text is evaluated only when the expectation fails, that is when refusal is
        // set, so the dereference never meets an empty value.
        EXPECT_FALSE(outcome.refusal) << outcome.refusal->message().toStdString();
        EXPECT_FALSE(outcome.ran);
        EXPECT_TRUE(outcome.told.contains(QStringLiteral("max_connections"))) << outcome.told.toStdString();
        EXPECT_FALSE(outcome.told.contains(OutageWords)) << outcome.told.toStdString();
    }
    // Once a connection is free again, the command goes through.
    held.clear();
    // Nothing is reset on the component beforehand: the refused command must leave it able to
    // connect by itself with the next one.
    ASSERT_TRUE(program.sql->Select(QStringLiteral("ro"), QStringLiteral("*"), QStringLiteral("WHERE ID = 7")));
    EXPECT_EQ(program.sql->getDataSet().fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Haus am See"));
}

// --- A server that takes small packets only ---

struct SmallPacketOptions {
    // The limit is 65536 bytes; the test's text of 100000 characters exceeds it, while the CREATE
    // TABLE and the short insert stay far below.
    static QStringList list() { return {QStringLiteral("--max-allowed-packet=65536")}; }
};

class SmallPacketServer : public OwnMariaDbSuite<SmallPacketOptions> {
protected:
    void SetUp() override
    {
        OwnMariaDbSuite::SetUp();
        // A skip or a fatal failure in the base's SetUp() returns from that function only, so it
        // has to be asked for here before db is used.
        if (IsSkipped() || HasFailure())
            return;
        program.emplace(*db);
        ASSERT_TRUE(program->sql);
        ASSERT_TRUE(
            program->sql->Execute(QStringLiteral("CREATE TABLE notes (ID bigint, NOTE longtext) ENGINE=InnoDB")));
    }

    void TearDown() override
    {
        // The component goes first, while the server and database it is connected to are still
        // there.
        program.reset();
        OwnMariaDbSuite::TearDown();
    }

    // Optional because the component needs *db, which is used only after the base's SetUp() has
    // succeeded.
    std::optional<ProgramComponent> program;
};

TEST_F(SmallPacketServer, ATextOverThePacketLimitIsToldAsTooLargeNotAsAnOutage)
{
    // One byte for each character in UTF-8, so the value alone is over the limit before the rest
    // of the statement is counted.
    const QString large(100000, u'x');
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        const Outcome outcome = outcomeOf(*program->sql, [&](KxSQL &sql) {
            // Stays empty in the first round. In the second it lives inside the lambda, so the
            // transaction has ended before the outcome is looked at.
            std::optional<KxSqlTransaction> transaction;
            if (inTransaction)
                transaction.emplace(sql, TransactionMode::Write);
            // The commit is reached only if the insert succeeded; after a refused insert the
            // transaction is left uncommitted when the lambda returns.
            return sql.Insert(QStringLiteral("notes"), QStringList{QStringLiteral("N:ID"), QStringLiteral("NOTE")},
                              QStringList{QStringLiteral("1"), large}, QString()) &&
                   (!transaction || transaction->commit());
        });

        EXPECT_FALSE(outcome.refusal) << outcome.refusal->message().toStdString();
        EXPECT_TRUE(outcome.told.contains(QStringLiteral("max_allowed_packet"))) << outcome.told.toStdString();
        EXPECT_FALSE(outcome.told.contains(OutageWords)) << outcome.told.toStdString();
    }
    // The next command goes through on a connection made anew.
    ASSERT_TRUE(program->sql->Insert(QStringLiteral("notes"),
                                     QStringList{QStringLiteral("N:ID"), QStringLiteral("NOTE")},
                                     QStringList{QStringLiteral("2"), QStringLiteral("kurz")}, QString()));
    ASSERT_TRUE(program->sql->Query(QStringLiteral("SELECT COUNT(*) FROM notes")));
    // One row, the short one with ID 2: neither of the two refused inserts left anything behind.
    EXPECT_EQ(program->sql->getDataSet().field(0).asInteger(), 1);
}

// --- A user without the right to write, on the test servers ---

class WithoutRights : public EngineTest {
protected:
    // Through an administrator's connection it makes a table and a user who is granted SELECT on
    // that table and nothing else. The test later logs in as this user.
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // Users belong to the server and not to one test database, so the process id keeps test
        // programs running side by side apart. The capitals match the form in which Firebird
        // stores an unquoted name.
        clerk = QStringLiteral("CLERK_%1").arg(QCoreApplication::applicationPid());
        admin = db->open(QStringLiteral("rights_admin"));
        ASSERT_TRUE(admin.isOpen()) << admin.lastError().text().toStdString();
        const bool mariaDb = db->engine() == TestDatabase::MySQL;
        // MariaDB names a user together with the host: process 4711 gives 'CLERK_4711'@'%', where
        // the last % admits any host. Firebird takes the bare name.
        const QString user = mariaDb ? QStringLiteral("'%1'@'%'").arg(clerk) : clerk;
        exec(mariaDb ? QStringLiteral("CREATE TABLE notes (ID bigint, NOTE text) ENGINE=InnoDB")
                     : QStringLiteral("CREATE TABLE notes (ID BIGINT, NOTE VARCHAR(255))"));
        exec(QStringLiteral("CREATE USER %1 %2 'lesen'")
                 .arg(user, mariaDb ? QStringLiteral("IDENTIFIED BY") : QStringLiteral("PASSWORD")));
        userMade = true;
        // MariaDB wants the table qualified by its database, while a Firebird connection already
        // stands for one database.
        exec(QStringLiteral("GRANT SELECT ON %1 TO %2")
                 .arg(mariaDb ? db->databaseName() + QStringLiteral(".notes") : QStringLiteral("notes"), user));
        dropUser = QStringLiteral("DROP USER ") + user;
    }

    void TearDown() override
    {
        // The clerk's connection is closed before the user is dropped, and the user is dropped
        // while the administrator's connection is still open.
        reader.reset();
        if (userMade)
            exec(dropUser);
        admin.close();
        // Qt expects no QSqlDatabase object to refer to a connection that is being removed, so the
        // member is emptied before removeDatabase().
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rights_admin"));
        EngineTest::TearDown();
    }

    void exec(const QString &statement)
    {
        // The query is local, so none is left on the connection when TearDown() removes it. A
        // failed assertion leaves this function only; the caller goes on with the failure
        // recorded.
        QSqlQuery query(admin);
        ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    }

    // The program's component, connected as the clerk.
    void connectAsClerk()
    {
        // The component is first made with its usual entry; its list of connections is then
        // rewritten to the clerk's name and password, and a second connect() replaces the KxSQL
        // made before.
        reader.emplace(*db);
        {
            // The inner block ends the IniFile before connect() uses the entry.
            IniFile list(reader->connection.folder().filePath(QStringLiteral("data/connections.ini")),
                         IniFile::Access::Private);
            list.writeString(KxsqlTestConnection::EntryName, QStringLiteral("Username"), clerk);
            list.writeString(KxsqlTestConnection::EntryName, QStringLiteral("Password"), QStringLiteral("lesen"));
        }
        reader->sql = reader->connection.connect();
        ASSERT_TRUE(reader->sql);
        // The recorder has to be attached again because sql is now a new object.
        reader->errors.attachStoppingTo(*reader->sql);
    }

    QString clerk;
    QString dropUser;
    bool userMade = false;
    QSqlDatabase admin;
    std::optional<ProgramComponent> reader;
};

TEST_P(WithoutRights, AUserWithoutTheRightToWriteIsToldWhatTheAdministratorCanGrant)
{
    connectAsClerk();
    // Shows that the login and the right to read work, so the failure that follows can come only
    // from the right to write.
    ASSERT_TRUE(reader->sql->Query(QStringLiteral("SELECT COUNT(*) FROM notes"))) << reader->errors.told();

    const Outcome outcome = outcomeOf(*reader->sql, [](KxSQL &sql) {
        return sql.Execute(QStringLiteral("INSERT INTO notes (ID, NOTE) VALUES (1, 'Notiz')"));
    });

    EXPECT_FALSE(outcome.refusal) << outcome.refusal->message().toStdString();
    EXPECT_TRUE(outcome.told.contains(QStringLiteral("Rechte"))) << outcome.told.toStdString();
    EXPECT_TRUE(outcome.told.contains(QStringLiteral("GRANT"))) << outcome.told.toStdString();
    EXPECT_FALSE(outcome.told.contains(OutageWords)) << outcome.told.toStdString();
    // The program goes on: what the user may do still works.
    EXPECT_TRUE(reader->sql->Query(QStringLiteral("SELECT COUNT(*) FROM notes"))) << reader->errors.told();
}

// SQLite is left out because it knows neither users nor rights.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(WithoutRights, TestDatabase::MySQL, TestDatabase::Firebird);

} // namespace

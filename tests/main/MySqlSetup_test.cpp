/*
 * Runs the MySQL set-up against a real server, either through a whole program start with
 * "/SetupMySQL" or by calling MySqlSetup on a connection component. What it did is judged from
 * outside: a separate administrator connection counts databases and users, the harness keeps the
 * messages, and the statement trace is read from its log file. Settings in the fixture feed both
 * ways, so a test changes them before it runs the set-up. The last test needs no server and checks
 * how the settings are read from config.ini.
 */
#include "main/MySqlSetup.h"

#include "main/StartUpHarness.h"

#include "db/Kxsql.h"
#include "db/SqlTrace.h"
#include "platform/AppPaths.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The password holds every character the server's escaping must keep.
const QString Password = QStringLiteral("Ge'h\"eim;\\x");
// Compared whole with an entry of shownDialogs(), so the part before the colon belongs to it.
const QString Failed = QStringLiteral("Fehler: Fehler beim Einrichten der MySQL-Einstellungen sowie der Datenbank.");

// "/SETUPMYSQL" against the test server, with a database and user of its own for every test; the
// server's test user stands in for the administrator.
class MySqlSetupOnServer : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or failure in the base SetUp returns only from that function, so it has to be
        // asked for here before db is used.
        if (IsSkipped() || HasFailure())
            return;
        // At most eight digits, so names such as bsetup_12345678 and bsu_12345678 stay well within
        // MySQL's length limits, and runs sharing a server hardly meet.
        const QString suffix = QString::number(QRandomGenerator::global()->bounded(100000000));
        // Host and port travel in one setting, for example "localhost:3306".
        settings.host = QStringLiteral("%1:%2").arg(db->host()).arg(db->port());
        settings.adminUser = db->user();
        settings.adminPassword = db->password();
        settings.database = QStringLiteral("bsetup_") + suffix;
        settings.user = QStringLiteral("bsu_") + suffix;
        settings.password = Password;
        admin = db->open(QStringLiteral("setup_admin"));
    }

    // Also runs after a skipped SetUp, when admin was never opened and there is nothing to drop.
    void TearDown() override
    {
        if (admin.isOpen()) {
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + settings.database);
            // The set-up creates the user once for each of these hosts, and MySQL keeps them as
            // two accounts.
            for (const char *host : {"%", "localhost"})
                QSqlQuery(admin).exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(settings.user, host));
            admin.close();
        }
        // Qt wants no handle left on a connection when it is removed, so the member is emptied
        // first.
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("setup_admin"));
        EngineTest::TearDown();
    }

    // The set-up grants rights, which the administrator may pass on only with the grant option.
    bool adminMayGrant()
    {
        QSqlQuery grants(admin);
        grants.exec(QStringLiteral("SHOW GRANTS"));
        // SHOW GRANTS gives one row per grant of the current user; one row with the option is
        // enough. A failed query has no rows and counts as no right.
        while (grants.next()) {
            if (grants.value(0).toString().contains(QStringLiteral("WITH GRANT OPTION")))
                return true;
        }
        return false;
    }

    void writeSettings()
    {
        IniFile config(harness.folder.filePath("data/config.ini"));
        config.writeString("SETUPMYSQL", "HOST", settings.host);
        config.writeString("SETUPMYSQL", "ADMINUSER", settings.adminUser);
        config.writeString("SETUPMYSQL", "ADMINPASSWORD", settings.adminPassword);
        config.writeString("SETUPMYSQL", "DATABASE", settings.database);
        config.writeString("SETUPMYSQL", "USER", settings.user);
        config.writeString("SETUPMYSQL", "PASSWORD", settings.password);
    }

    // The command line carries only the switch, so the settings must be in config.ini before the
    // start.
    int startSetup()
    {
        writeSettings();
        return harness.start(QStringLiteral("/SetupMySQL")).startUpOk();
    }

    // A component in the program folder, as the main window's is.
    int runDirectly()
    {
        KxSQL sql;
        sql.SetConnectionPath(AppPaths::connectionsFolder() + u'/');
        sql.SetFilePath(AppPaths::programFolder() + u'/');
        // Without the monitor there would be no sqldebug.log for trace() to read.
        sql.SetSQLMonActive(true);
        MySqlSetup setup(sql, harness.dictionary);
        setup.run(settings);
        // The number of failed statements, which lets a test tell a run that stopped at its first
        // failure (1) from one that went on failing.
        return setup.sqlErrorCount();
    }

    // Gives -1 when the query fails or has no row, so that a failure is not taken for an expected
    // 0.
    int count(const QString &statement)
    {
        QSqlQuery query(admin);
        if (!query.exec(statement) || !query.next())
            return -1;
        return query.value(0).toInt();
    }

    int databaseCount()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name='%1'")
                         .arg(settings.database));
    }

    // One row per host, so a user created for '%' and 'localhost' counts 2.
    int userCount()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE user='%1'").arg(settings.user));
    }

    // Empty when no log file exists; a test that must tell this from an empty log asks for the
    // file itself.
    static QString trace()
    {
        SqlTrace::flushAll(); // what waits to be written, as before a message or at the end
        QFile file(AppPaths::inProgramFolder(QStringLiteral("sqldebug.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Neither a message nor the statement trace shows a password.
    void expectNoPasswordShown()
    {
        const QString traced = trace();
        // The third text is how the password begins once its quote is doubled for SQL: Ge'h
        // becomes Ge''h, which a search for the plain password would miss.
        for (const QString &secret : {settings.password, settings.adminPassword, QStringLiteral("Ge''h")}) {
            EXPECT_FALSE(traced.contains(secret)) << secret.toStdString();
            for (const DialogRequest &request : harness.dialogs.requests())
                EXPECT_FALSE(request.text.contains(secret)) << request.text.toStdString();
        }
    }

    StartUpHarness harness;
    MySqlSetupSettings settings;
    QSqlDatabase admin;
};

TEST_P(MySqlSetupOnServer, CreatesTheUserAndTheDatabaseAndTheUserLogsInAtTheCurrentVersion)
{
    // Without the option the server refuses the set-up's GRANT statements, which would say nothing
    // about the set-up itself.
    if (!adminMayGrant())
        GTEST_SKIP() << "the server's test user may not grant (scripts/lib/servers.sh gives it the grant option)";

    EXPECT_EQ(startSetup(), 0);

    EXPECT_EQ(harness.percents, QList<int>({1, 1, 10, 15, 20}));
    EXPECT_EQ(harness.texts.last(), "Erweitere MySQL Zugriffsrechte...");
    EXPECT_EQ(harness.shownDialogs(),
              QStringList{QStringLiteral("Information: Der Standardbenutzer '") + settings.user +
                          "' wurde erstellt, die leere Datenbank wurde angelegt."});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name='%1' AND "
                             "default_character_set_name='utf8mb4' AND default_collation_name='utf8mb4_general_ci'")
                  .arg(settings.database)),
        1);
    // Every table holds every text, whatever the server's own character set.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='%1' AND "
                                   "table_collation <> 'utf8mb4_general_ci'")
                        .arg(settings.database)),
              0);
    {
        // Logging in with the new account proves that the password reached the server unchanged
        // through the escaping. The inner block ends the handle's life before removeDatabase
        // below.
        QSqlDatabase user = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setup_user"));
        user.setHostName(db->host());
        user.setPort(db->port());
        user.setUserName(settings.user);
        user.setPassword(settings.password);
        user.setDatabaseName(settings.database);
        ASSERT_TRUE(user.open());
        QSqlQuery version(user);
        ASSERT_TRUE(version.exec("SELECT identifier, val FROM gl ORDER BY identifier"));
        QStringList rows;
        while (version.next())
            rows << version.value(0).toString() + "=" + version.value(1).toString();
        // Exactly these two rows stand in a new database; the second-run test counts on that
        // number.
        EXPECT_EQ(rows, QStringList({"APPE_DBVERSION=1.0.9.0", "CALCALL1090_DONE=1"}));
        user.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup_user"));
    expectNoPasswordShown();
    // The user is created with its password and then granted without one, as MySQL 8 wants it.
    const QString traced = trace();
    for (const char *host : {"'%'", "'localhost'"}) {
        const QString user = settings.user + "@" + host;
        EXPECT_TRUE(traced.contains("CREATE USER IF NOT EXISTS " + user + " IDENTIFIED BY '***'")) << host;
        EXPECT_TRUE(
            traced.contains("GRANT ALL PRIVILEGES ON " + settings.database + ".* TO " + user + " WITH GRANT OPTION"))
            << host;
    }
    // The pattern stays within one line, so an IDENTIFIED in a CREATE USER statement on another
    // line does not match.
    EXPECT_FALSE(traced.contains(QRegularExpression("GRANT[^\\n]*IDENTIFIED")));
}

TEST_P(MySqlSetupOnServer, ASecondRunStopsAtCreateDatabaseAndLeavesTheDatabaseAlone)
{
    if (!adminMayGrant())
        GTEST_SKIP() << "the server's test user may not grant (scripts/lib/servers.sh gives it the grant option)";
    ASSERT_EQ(runDirectly(), 0);
    // A row of the test's own marks the database, so that one dropped and made anew would show.
    QSqlQuery(admin).exec(
        QStringLiteral("INSERT INTO %1.gl (identifier, val) VALUES ('OWN', 'kept')").arg(settings.database));

    // The user exists already, the grants and FLUSH succeed again; CREATE DATABASE is the one failure, and nothing
    // follows.
    EXPECT_EQ(runDirectly(), 1);

    // Two rows from the first set-up and the marker; a recreated database would give 2 and a
    // dropped one -1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.gl").arg(settings.database)), 3);
    // Only the last message counts here, as the first run has left its own before it.
    EXPECT_EQ(harness.shownDialogs().last(), Failed);
    expectNoPasswordShown();
}

TEST_P(MySqlSetupOnServer, AWrongAdministratorPasswordSendsNothingAfterTheFirstStatement)
{
    // Holds both kinds of quote, so the check for shown passwords covers a refused login with such
    // characters too.
    settings.adminPassword = QStringLiteral("falsch'\"geheim");

    EXPECT_EQ(runDirectly(), 1);

    EXPECT_EQ(harness.shownDialogs(), QStringList{Failed});
    EXPECT_EQ(databaseCount(), 0);
    EXPECT_EQ(userCount(), 0);
    expectNoPasswordShown();
}

TEST_P(MySqlSetupOnServer, NamesThatAreNoPlainIdentifiersSendNothing)
{
    const QString database = settings.database;
    // With a database named bsetup_42 these are "bsetup_42; DROP DATABASE mysql", "bsetup_42'x"
    // and "1bsetup_42": a second statement, a quote and a leading digit.
    for (const QString &name : {database + "; DROP DATABASE mysql", database + "'x", QString("1") + database}) {
        SCOPED_TRACE(name.toStdString());
        harness.dialogs.clear();
        MySqlSetupSettings wrong = settings;
        wrong.database = name;
        // runDirectly() reads the fixture's settings, so the wrong ones are swapped in for the run
        // and out again after it; TearDown needs the real database name.
        std::swap(settings, wrong);
        EXPECT_EQ(runDirectly(), 1);
        std::swap(settings, wrong);
        EXPECT_EQ(harness.shownDialogs(), QStringList{Failed});
    }
    settings.user = QStringLiteral("x@'%'");
    EXPECT_EQ(runDirectly(), 1);
    EXPECT_EQ(userCount(), 0);
    // Every direct run has the monitor on, so a missing log shows that not one statement was sent.
    EXPECT_FALSE(QFile::exists(AppPaths::inProgramFolder(QStringLiteral("sqldebug.log"))));
}

TEST(MySqlSetupSettings, AreReadFromConfigWithTheirDefaults)
{
    ScopedProgramFolder folder;
    IniFile config(folder.filePath("data/config.ini"));
    MySqlSetupSettings settings = MySqlSetupSettings::read(config);
    EXPECT_EQ(settings.host, "localhost");
    EXPECT_EQ(settings.adminUser, "root");
    EXPECT_EQ(settings.adminPassword, "");
    EXPECT_EQ(settings.database, "brelvo");
    EXPECT_EQ(settings.user, "brelvo");
    EXPECT_EQ(settings.password, "qedlux");
    // Reading the defaults must not create the file.
    EXPECT_FALSE(QFile::exists(folder.filePath("data/config.ini")));

    // Section and key are written in lower case here and in upper case by writeSettings(); both
    // are found.
    config.writeString("setupmysql", "user", "agentur");
    EXPECT_EQ(MySqlSetupSettings::read(config).user, "agentur");
}

// Only MySQL is tested, since the set-up speaks its statements for users, grants and character
// sets.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(MySqlSetupOnServer, TestDatabase::MySQL);

} // namespace

#include "db/Kxsql.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "support/FileMode.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <atomic>
#include <barrier>
#include <future>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A program folder with the shipped connection files, and a component made in it.
class KxsqlConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { KxsqlTestConnection::installShippedConnectionFiles(folder); }

    QString path(const QString &relative) const { return folder.filePath(relative); }
    void writeConnectionList(const QByteArray &contents) const { folder.writeFile("data/connections.ini", contents); }
    void writeConnectionFile(const QString &name, const QByteArray &contents) const
    {
        folder.writeFile("Connections/" + name + ".con", contents);
    }
    QString settingsValue(const QString &file, const QString &key) const
    {
        return IniFile(path("Connections/" + file)).readString("SETTINGS", key, "<missing>");
    }

    ScopedProgramFolder folder;
};

TEST_F(KxsqlConnectionTest, ConstructionGivesTheDefaults)
{
    KxSQL sql;
    EXPECT_EQ(sql.ConnectionPath(), folder.path() + "/Connections/");
    EXPECT_EQ(sql.FilePath(), folder.path() + "/");
    EXPECT_EQ(sql.SQLDebugPath(), "C:\\sqldebug.log");
    EXPECT_TRUE(sql.UseZeos());
    EXPECT_TRUE(sql.DoInsert());
    EXPECT_FALSE(sql.UseAddSlashes() || sql.UseExecuteDirectCache() || sql.UseTransactions() || sql.UseClientDataSet());
    EXPECT_FALSE(sql.GetSQLMonActive());
    EXPECT_FALSE(sql.GetConnectionActive());
    EXPECT_EQ(sql.SQLValueSign(), "");
    EXPECT_EQ(sql.SQLTableSign(), "");
    EXPECT_EQ(sql.GetConnectionType(), "");
}

struct ConnectionModeCase {
    const char *label;
    QByteArray connectionList;
    QString entry;
    int result;
    bool useZeosAfter;
    QString connectionType;      // after the call
    QString writtenFile;         // the connection file whose SETTINGS the call writes, empty: none written
    QStringList writtenSettings; // HostName, User_Name, Password, Database as written
};

void PrintTo(const ConnectionModeCase &c, std::ostream *out)
{
    *out << c.label;
}

const QByteArray MySqlEntry = "[Shop]\nType=MYSQL\nHost=db1:3307\nUsername=anna\nPassword=geheim\nDatabase=shop\n";

class SetDBConnectionMode : public KxsqlConnectionTest, public ::testing::WithParamInterface<ConnectionModeCase> {};

TEST_P(SetDBConnectionMode, ConfiguresFromTheEntry)
{
    const ConnectionModeCase &c = GetParam();
    writeConnectionList(c.connectionList);
    const QStringList conFiles{"MySQLConnection.con", "SQLiteConnection.con", "FirebirdConnection.con"};
    QList<QByteArray> before;
    for (const QString &file : conFiles)
        before << readFile(path("Connections/" + file));
    const QByteArray listBefore = readFile(path("data/connections.ini"));

    KxSQL sql;
    EXPECT_EQ(sql.setDBConnectionMode(c.entry), c.result);
    EXPECT_EQ(sql.UseZeos(), c.useZeosAfter);
    EXPECT_EQ(sql.GetConnectionType(), c.connectionType);
    EXPECT_EQ(readFile(path("data/connections.ini")), listBefore);
    for (qsizetype i = 0; i < conFiles.size(); ++i) {
        if (conFiles[i] != c.writtenFile) {
            EXPECT_EQ(readFile(path("Connections/" + conFiles[i])), before[i]) << conFiles[i].toStdString();
            continue;
        }
        QStringList written;
        for (const char *key : {"HostName", "User_Name", "Password", "Database"})
            written << settingsValue(c.writtenFile, key);
        EXPECT_EQ(written, c.writtenSettings);
        EXPECT_EQ(unixMode(path("Connections/" + c.writtenFile)), 0600);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SetDBConnectionMode,
    ::testing::Values(
        ConnectionModeCase{"empty name changes nothing", MySqlEntry, "", 1, true, "", "", {}},
        ConnectionModeCase{"MySQL entry",
                           MySqlEntry,
                           "Shop",
                           1,
                           true,
                           "MySQL",
                           "MySQLConnection.con",
                           {"db1:3307", "anna", "geheim", "shop"}},
        ConnectionModeCase{"entry names match regardless of case",
                           MySqlEntry,
                           "shop",
                           1,
                           true,
                           "MySQL",
                           "MySQLConnection.con",
                           {"db1:3307", "anna", "geheim", "shop"}},
        ConnectionModeCase{"lower-case type",
                           "[Shop]\nType=mysql\nHost=h\nUsername=u\nPassword=p\nDatabase=d\n",
                           "Shop",
                           0,
                           true,
                           "",
                           "",
                           {}},
        ConnectionModeCase{
            "missing type", "[Shop]\nHost=h\nUsername=u\nPassword=p\nDatabase=d\n", "Shop", 0, true, "", "", {}},
        ConnectionModeCase{"missing entry", MySqlEntry, "Other", 0, true, "", "", {}},
        ConnectionModeCase{
            "missing Password", "[Shop]\nType=MYSQL\nHost=h\nUsername=u\nDatabase=d\n", "Shop", 0, true, "", "", {}},
        ConnectionModeCase{"empty Password",
                           "[Shop]\nType=MYSQL\nHost=h\nUsername=u\nPassword=\nDatabase=d\n",
                           "Shop",
                           1,
                           true,
                           "MySQL",
                           "MySQLConnection.con",
                           {"h", "u", "", "d"}},
        ConnectionModeCase{"#error# entry",
                           "[#error#]\nType=MYSQL\nHost=h\nUsername=u\nPassword=p\nDatabase=d\n",
                           "#error#",
                           0,
                           true,
                           "",
                           "",
                           {}},
        ConnectionModeCase{"SQLite entry writes Database alone",
                           "[Local]\nType=SQLITE\nDatabase=data/x.sqlite\n",
                           "Local",
                           1,
                           true,
                           "SQLite",
                           "SQLiteConnection.con",
                           {"<missing>", "<missing>", "<missing>", "data/x.sqlite"}},
        ConnectionModeCase{"SQLite entry without Database", "[Local]\nType=SQLITE\n", "Local", 0, true, "", "", {}},
        ConnectionModeCase{"Firebird entry",
                           "[Fb]\nType=FIREBIRD\nHost=fb\nUsername=SYSDBA\nPassword=pw\nDatabase=/d/x.fdb\n",
                           "Fb",
                           1,
                           false,
                           "Firebird",
                           "FirebirdConnection.con",
                           {"fb", "SYSDBA", "pw", "/d/x.fdb"}},
        ConnectionModeCase{"failing Firebird entry still switches to dbExpress",
                           "[Fb]\nType=FIREBIRD\nHost=fb\nUsername=SYSDBA\nDatabase=/d/x.fdb\n",
                           "Fb",
                           0,
                           false,
                           "",
                           "",
                           {}},
        ConnectionModeCase{"#error# Firebird entry", "[#error#]\nType=FIREBIRD\n", "#error#", 0, false, "", "", {}}),
    [](const auto &info) { return std::to_string(info.index); });

TEST_F(KxsqlConnectionTest, ConnectionFileWithoutSignsQuotesWithSingleQuotes)
{
    writeConnectionFile("Plain", "[DRIVER]\nDriverName=SQLite\n");
    KxSQL sql;
    sql.SetConnectionFile("Plain");
    EXPECT_EQ(sql.ConnectionFile(), "Plain");
    EXPECT_EQ(sql.SQLValueSign(), "'");
    EXPECT_EQ(sql.SQLTableSign(), "'");
    EXPECT_EQ(sql.GetConnectionType(), "SQLite");

    sql.SetConnectionFile("Missing");
    EXPECT_EQ(sql.SQLValueSign(), "'");
    EXPECT_EQ(sql.SQLTableSign(), "'");
    EXPECT_EQ(sql.GetConnectionType(), "");
}

TEST_F(KxsqlConnectionTest, ShippedConnectionFilesNameTheEnginesAndTheirSigns)
{
    struct Shipped {
        QString file, driverName, valueSign, tableSign;
    };
    for (const Shipped &shipped :
         {Shipped{"MySQLConnection", "MySQL", "'", "`"}, Shipped{"SqliteConnection", "SQLite", "'", ""},
          Shipped{"FirebirdConnection", "Firebird", "'", ""}}) {
        KxSQL sql;
        sql.SetConnectionFile(shipped.file);
        EXPECT_EQ(sql.GetConnectionType(), shipped.driverName);
        EXPECT_EQ(sql.SQLValueSign(), shipped.valueSign) << shipped.file.toStdString();
        EXPECT_EQ(sql.SQLTableSign(), shipped.tableSign) << shipped.file.toStdString();
        EXPECT_TRUE(
            IniFile(AppPaths::resolve(path("Connections/" + shipped.file + ".con"))).valueExists("SIGNS", "TableSign"));
    }
}

TEST_F(KxsqlConnectionTest, SettingsReplaceDefaultsOfTheSameName)
{
    writeConnectionFile("Merged",
                        "[DRIVER]\nDriverName=MySQL\n"
                        "[DEFAULT]\nHostName=defaulthost\nUser_Name=defaultuser\nPassword=p0\nDatabase=d0\nExtra = x \n"
                        "[SETTINGS]\nuser_name=settingsuser\nDatabase=d1\n");
    KxSQL zeos;
    zeos.SetConnectionFile("Merged");
    EXPECT_EQ(zeos.zeosSettings().hostName, "defaulthost");
    EXPECT_EQ(zeos.zeosSettings().user, "settingsuser");
    EXPECT_EQ(zeos.zeosSettings().password, "p0");
    EXPECT_EQ(zeos.zeosSettings().database, "d1");

    KxSQL dbExpress;
    dbExpress.setUseZeos(false);
    dbExpress.SetConnectionFile("Merged");
    EXPECT_EQ(dbExpress.dbExpressParameters().lines(),
              QStringList({"HostName=defaulthost", "User_Name=settingsuser", "Password=p0", "Database=d1", "Extra=x"}));
}

struct FallbackCase {
    QByteArray settings;
    QString user, host;
};

void PrintTo(const FallbackCase &c, std::ostream *out)
{
    *out << c.settings.toStdString();
}

class ZeosUserAndHost : public KxsqlConnectionTest, public ::testing::WithParamInterface<FallbackCase> {};

// The Zeos back end takes the user from User_Name, else Username, else keeps the one it had;
// the same for the host with HostName and Host.
TEST_P(ZeosUserAndHost, FallBackInOrder)
{
    writeConnectionFile("Before", "[DRIVER]\nDriverName=MySQL\n[SETTINGS]\nUser_Name=old\nHostName=oldhost\n");
    writeConnectionFile("After", "[DRIVER]\nDriverName=MySQL\n[SETTINGS]\n" + GetParam().settings);
    KxSQL sql;
    sql.SetConnectionFile("Before");
    sql.SetConnectionFile("After");
    EXPECT_EQ(sql.zeosSettings().user, GetParam().user);
    EXPECT_EQ(sql.zeosSettings().hostName, GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(Parameters, ZeosUserAndHost,
                         ::testing::Values(FallbackCase{"User_Name=a\nUsername=b\nHostName=h1\nHost=h2\n", "a", "h1"},
                                           FallbackCase{"User_Name=\nUsername=x\nHostName=\nHost=h2\n", "x", "h2"},
                                           FallbackCase{"Username=x\nHost=h2\n", "x", "h2"},
                                           FallbackCase{"User_Name=\nUsername=\nHostName=\nHost=\n", "old", "oldhost"},
                                           FallbackCase{"", "old", "oldhost"}));

struct ZeosDatabaseCase {
    QString driverName, database, expectedDatabase, expectedProtocol;
};

void PrintTo(const ZeosDatabaseCase &c, std::ostream *out)
{
    *out << c.driverName.toStdString() << " " << c.database.toStdString();
}

class ZeosProtocolAndDatabase : public KxsqlConnectionTest, public ::testing::WithParamInterface<ZeosDatabaseCase> {};

TEST_P(ZeosProtocolAndDatabase, FollowTheConnectionType)
{
    const ZeosDatabaseCase &c = GetParam();
    writeConnectionFile("Engine", ("[DRIVER]\nDriverName=" + c.driverName +
                                   "\n[SETTINGS]\nHostName=server\nDatabase=" + c.database + "\n")
                                      .toUtf8());
    KxSQL sql;
    sql.SetConnectionFile("Engine");
    EXPECT_EQ(sql.zeosSettings().database, c.expectedDatabase);
    EXPECT_EQ(sql.zeosSettings().protocol, c.expectedProtocol);
    EXPECT_EQ(sql.zeosSettings().hostName, "server");
}

INSTANTIATE_TEST_SUITE_P(
    Types, ZeosProtocolAndDatabase,
    ::testing::Values(ZeosDatabaseCase{"Firebird", "server:C:\\db\\a.fdb", "C:\\db\\a.fdb", "firebird-1.5"},
                      ZeosDatabaseCase{"Firebird", "server:/data/x.fdb", "/data/x.fdb", "firebird-1.5"},
                      ZeosDatabaseCase{"Firebird", "C:\\db\\a.fdb", "C:\\db\\a.fdb", "firebird-1.5"},
                      ZeosDatabaseCase{"Firebird", "a.fdb", "a.fdb", "firebird-1.5"},
                      ZeosDatabaseCase{"Firebird", ":a.fdb", "a.fdb", "firebird-1.5"},
                      ZeosDatabaseCase{"MySQL", "server:shop", "server:shop", "mysql"},
                      ZeosDatabaseCase{"SQLite", "x:y.sqlite", "x:y.sqlite", ""},
                      ZeosDatabaseCase{"firebird", "server:a.fdb", "server:a.fdb", ""}));

TEST_F(KxsqlConnectionTest, SettingTheConnectionTypeChangesNothing)
{
    KxSQL sql;
    sql.SetConnectionFile("MySQLConnection");
    sql.SetConnectionType("Firebird");
    EXPECT_EQ(sql.GetConnectionType(), "MySQL");
}

TEST_F(KxsqlConnectionTest, OverwritingParametersOnZeosEmptiesPasswordAndDatabaseAndCloses)
{
    writeConnectionList("[Local]\nType=SQLITE\nDatabase=data/over.sqlite\n");
    KxSQL sql;
    ASSERT_EQ(sql.setDBConnectionMode("Local"), 1);
    ASSERT_TRUE(sql.SetConnectionActive(true));

    sql.overwriteConnectionParams({});
    EXPECT_TRUE(sql.GetConnectionActive());
    EXPECT_EQ(sql.zeosSettings().database, "data/over.sqlite");

    sql.overwriteConnectionParams({{"HostName", "elsewhere"}});
    EXPECT_FALSE(sql.GetConnectionActive());
    EXPECT_EQ(sql.zeosSettings().hostName, "elsewhere");
    EXPECT_EQ(sql.zeosSettings().database, "");
    EXPECT_EQ(sql.zeosSettings().password, "");
}

TEST_F(KxsqlConnectionTest, OverwritingParametersOnZeosKeepsTheValuesAsGiven)
{
    KxSQL sql;
    sql.SetConnectionFile("MySQLConnection");
    sql.overwriteConnectionParams({{"Password", " pass word "}, {"User_Name", " anna"}, {"Database", "shop "}});
    EXPECT_EQ(sql.zeosSettings().password, " pass word ");
    EXPECT_EQ(sql.zeosSettings().user, " anna");
    EXPECT_EQ(sql.zeosSettings().database, "shop ");
}

TEST_F(KxsqlConnectionTest, OverwritingParametersOnDbExpressReplacesOrAddsLines)
{
    writeConnectionFile("Fb", "[DRIVER]\nDriverName=Firebird\n[SETTINGS]\nHostName=a\nDatabase=d\n");
    KxSQL sql;
    sql.setUseZeos(false);
    sql.SetConnectionFile("Fb");
    sql.overwriteConnectionParams({{" Database ", " e "}, {"Password", "p"}});
    EXPECT_EQ(sql.dbExpressParameters().lines(), QStringList({"HostName=a", "Database=e", "Password=p"}));
}

TEST_F(KxsqlConnectionTest, CloneCopiesTheConnectionAndResetsTheRest)
{
    writeConnectionList(MySqlEntry);
    KxSQL sql;
    ASSERT_EQ(sql.setDBConnectionMode("Shop"), 1);
    sql.overwriteConnectionParams(
        {{"HostName", "other:3308"}, {"User_Name", "root"}, {"Password", "pw"}, {"Database", "x"}});
    sql.SetFilePath("/elsewhere/");
    sql.setSQLDebugPath("trace.log");
    sql.SetSQLMonActive(true);
    sql.setDoInsert(false);
    sql.setUseExecuteDirectCache(true);
    sql.setUseClientDataSet(true);
    sql.setUseAddSlashes(true);
    sql.setUseTransactions(true);
    sql.OnSelectComplete = [](KxSQL *, const QString &) {};
    QList<KxSQL *> errorSenders;
    sql.OnError = [&](KxSQL *sender, const KxSqlError &, const QString &) { errorSenders << sender; };

    const std::unique_ptr<KxSQL> copy = sql.clone();
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->ConnectionFile(), "MySQLConnection");
    EXPECT_EQ(copy->GetConnectionType(), "MySQL");
    EXPECT_EQ(copy->SQLTableSign(), "`");
    EXPECT_TRUE(copy->UseZeos());
    EXPECT_TRUE(copy->UseAddSlashes());
    EXPECT_TRUE(copy->UseTransactions());
    EXPECT_EQ(copy->zeosSettings().hostName, "other:3308");
    EXPECT_EQ(copy->zeosSettings().user, "root");
    EXPECT_EQ(copy->zeosSettings().password, "pw");
    EXPECT_EQ(copy->zeosSettings().database, "x");
    EXPECT_EQ(copy->zeosSettings().protocol, "mysql");

    EXPECT_EQ(copy->FilePath(), folder.path() + "/");
    EXPECT_EQ(copy->SQLDebugPath(), "C:\\sqldebug.log");
    EXPECT_FALSE(copy->GetSQLMonActive());
    EXPECT_TRUE(copy->DoInsert());
    EXPECT_FALSE(copy->UseExecuteDirectCache());
    EXPECT_FALSE(copy->UseClientDataSet());
    EXPECT_FALSE(copy->OnSelectComplete);

    ASSERT_TRUE(copy->OnError);
    copy->getRecordCount(); // no result: reported
    EXPECT_EQ(errorSenders, QList<KxSQL *>{copy.get()});
}

TEST_F(KxsqlConnectionTest, CloneOfAFirebirdComponentStaysOnDbExpress)
{
    writeConnectionList("[Fb]\nType=FIREBIRD\nHost=fb\nUsername=SYSDBA\nPassword=pw\nDatabase=/d/x.fdb\n");
    KxSQL sql;
    ASSERT_EQ(sql.setDBConnectionMode("Fb"), 1);
    const std::unique_ptr<KxSQL> copy = sql.clone();
    EXPECT_FALSE(copy->UseZeos());
    EXPECT_EQ(copy->dbExpressParameters().lines(), sql.dbExpressParameters().lines());
}

TEST_F(KxsqlConnectionTest, RelativeSqliteDatabaseLiesInTheWorkingFolderWhichStaysOutOfTheCurrentFolder)
{
    writeConnectionList("[Local]\nType=SQLITE\nDatabase=data\\Local.sqlite\n");
    const QString currentBefore = QDir::currentPath();
    KxSQL sql;
    ASSERT_EQ(sql.setDBConnectionMode("Local"), 1);
    ASSERT_TRUE(sql.Execute("CREATE TABLE t (ID INTEGER)"));
    EXPECT_TRUE(QFile::exists(path("data/Local.sqlite")));
    EXPECT_EQ(QDir::currentPath(), currentBefore);

    QDir().mkpath(path("other/data"));
    KxSQL moved;
    moved.SetFilePath(path("other"));
    ASSERT_EQ(moved.setDBConnectionMode("Local"), 1);
    ASSERT_TRUE(moved.Execute("CREATE TABLE t (ID INTEGER)"));
    EXPECT_TRUE(QFile::exists(path("other/data/Local.sqlite")));
}

} // namespace

std::atomic<int> connectionsTakenAway{0};

// Qt's word that a connection of that name was replaced while a component still used it.
void countConnectionsTakenAway(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QStringLiteral("is still in use")))
        ++connectionsTakenAway;
}

// Workstations of a test, and the program's own work beside the user's, make components in
// threads of their own at the same moment: each keeps a connection of its own, under a name no
// other component bears.
TEST(KxsqlConnectionsInThreads, ComponentsMadeInTwoThreadsAtOnceEachKeepTheirOwnConnection)
{
    connectionsTakenAway = 0;
    const QtMessageHandler before = qInstallMessageHandler(countConnectionsTakenAway);
    const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
    const TestDatabase database(TestDatabase::SQLite);
    const KxsqlTestConnection connection(database);
    constexpr int PerThread = 1000;
    std::barrier together(2);
    const auto makeAndRead = [&] {
        std::vector<std::unique_ptr<KxSQL>> components;
        together.arrive_and_wait();
        for (int i = 0; i < PerThread; ++i)
            components.push_back(connection.connect());
        int read = 0;
        for (const std::unique_ptr<KxSQL> &component : components)
            read += component && component->Query(QStringLiteral("SELECT 1"));
        return read;
    };
    std::future<int> other = std::async(std::launch::async, makeAndRead);
    EXPECT_EQ(makeAndRead(), PerThread);
    EXPECT_EQ(other.get(), PerThread);
    EXPECT_EQ(connectionsTakenAway, 0);
}

#include "db/Kxsql.h"
#include "support/FileMode.h"
#include "support/KxsqlTestConnection.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class KxsqlTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxsqlTestConnection::installShippedConnectionFiles(folder);
        folder.writeFile("data/connections.ini", "[Local]\nType=SQLITE\nDatabase=data/trace.sqlite\n"
                                                 "[Fb]\nType=FIREBIRD\nHost=127.0.0.1:1\nUsername=SYSDBA\n"
                                                 "Password=geheim\nDatabase=/nowhere/x.fdb\n");
    }

    QString trace(const QString &name = "sqldebug.log") const
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    ScopedProgramFolder folder;
};

// The main window switches the trace on while its component still uses the Zeos back end.
TEST_F(KxsqlTraceTest, ZeosMonitorWritesTheProgramFolderTraceForTheOwnerOnly)
{
    KxSQL sql;
    sql.SetSQLMonActive(true);
    ASSERT_EQ(sql.setDBConnectionMode("Local"), 1);
    ASSERT_TRUE(sql.Execute("CREATE TABLE cu (ID INTEGER)"));
    ASSERT_TRUE(sql.Select("cu", "*", "WHERE ID = 1"));

    EXPECT_EQ(unixMode(folder.filePath("sqldebug.log")), 0600);
    EXPECT_TRUE(trace().contains("execute: CREATE TABLE cu (ID INTEGER)\n"));
    EXPECT_TRUE(trace().contains("select: SELECT * FROM cu WHERE ID = 1;\n"));
}

TEST_F(KxsqlTraceTest, FirebirdEntrySwitchesToTheDbExpressMonitorWhichStaysOff)
{
    KxSQL sql;
    sql.SetSQLMonActive(true);
    ASSERT_EQ(sql.setDBConnectionMode("Fb"), 1);
    EXPECT_FALSE(sql.GetSQLMonActive());
    sql.Execute("DELETE FROM cu");
    EXPECT_FALSE(QFile::exists(folder.filePath("sqldebug.log")));

    sql.SetSQLMonActive(true);
    sql.Execute("DELETE FROM cu");
    EXPECT_TRUE(trace().contains("execute: DELETE FROM cu\n"));
}

TEST_F(KxsqlTraceTest, DebugPathGoesToTheMonitorOfTheChosenBackEndAlone)
{
    KxSQL sql;
    sql.setSQLDebugPath("zeos.log");
    ASSERT_EQ(sql.setDBConnectionMode("Fb"), 1);
    sql.SetSQLMonActive(true);
    sql.Execute("DELETE FROM cu");
    EXPECT_FALSE(QFile::exists(folder.filePath("zeos.log")));
    EXPECT_TRUE(trace().contains("DELETE FROM cu"));
}

TEST_F(KxsqlTraceTest, NeverHoldsAPassword)
{
    KxSQL sql;
    sql.SetSQLMonActive(true);
    ASSERT_EQ(sql.setDBConnectionMode("Local"), 1);
    EXPECT_FALSE(sql.Execute("CREATE USER anna IDENTIFIED BY 'geheim'"));
    EXPECT_TRUE(trace().contains("IDENTIFIED BY '***'"));
    EXPECT_FALSE(trace().contains("geheim"));
}

} // namespace

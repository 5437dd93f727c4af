#include "db/Kxsql.h"
#include "db/SqlTrace.h"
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

// A trace of a few KB, so that a short run rolls it over twice.
class BoundedTraceTest : public ::testing::Test {
protected:
    static constexpr qint64 Limit = 2000;

    QByteArray content(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every entry of both files, in the order they were written.
    QList<QByteArray> entries() const
    {
        QList<QByteArray> lines = (content("sqldebug.log.1") + content("sqldebug.log")).split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    ScopedProgramFolder folder;
};

TEST_F(BoundedTraceTest, RollsOverToTheOlderFileWithoutSplittingAnEntryOrKeepingAPassword)
{
    SqlTrace trace(Limit);
    trace.setFileName("C:\\sqldebug.log");
    trace.setActive(true);

    for (int i = 0; i < 30; ++i)
        trace.record("execute", QStringLiteral("INSERT INTO cu (guest_id) VALUES (%1) -- padding padding").arg(i));
    const QByteArray firstOlderFile = content("sqldebug.log.1");
    ASSERT_FALSE(firstOlderFile.isEmpty());
    for (int i = 30; i < 60; ++i)
        trace.record("execute", QStringLiteral("INSERT INTO cu (guest_id) VALUES (%1) -- padding padding").arg(i));
    trace.record("execute", "CREATE USER anna IDENTIFIED BY 'geheim'");

    EXPECT_NE(content("sqldebug.log.1"), firstOlderFile) << "a second roll-over replaces the older file";
    for (const QString name : {"sqldebug.log", "sqldebug.log.1"}) {
        EXPECT_LE(content(name).size(), Limit) << name.toStdString();
        EXPECT_EQ(unixMode(folder.filePath(name)), 0600) << name.toStdString();
        EXPECT_FALSE(content(name).contains("geheim")) << name.toStdString();
        EXPECT_TRUE(content(name).endsWith('\n')) << name.toStdString();
    }
    const QList<QByteArray> written = entries();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written.last().endsWith("IDENTIFIED BY '***'"));
    const QByteArray newest = written.at(written.size() - 2);
    EXPECT_TRUE(newest.endsWith("VALUES (59) -- padding padding")) << newest.constData();
}

TEST_F(BoundedTraceTest, AnEntryLongerThanTheLimitStandsAloneInItsFile)
{
    SqlTrace trace(Limit);
    trace.setFileName("sqldebug.log");
    trace.setActive(true);
    trace.record("execute", "DELETE FROM cu");
    trace.record("execute", "SELECT '" + QString(3000, u'x') + "'");

    EXPECT_TRUE(content("sqldebug.log.1").endsWith("execute: DELETE FROM cu\n"));
    EXPECT_EQ(content("sqldebug.log").count('\n'), 1);
    EXPECT_GT(content("sqldebug.log").size(), Limit);

    trace.record("execute", "DELETE FROM ow");
    EXPECT_TRUE(content("sqldebug.log").endsWith("execute: DELETE FROM ow\n"));
    EXPECT_EQ(content("sqldebug.log").count('\n'), 1);
}

} // namespace

/*
 * Checks the statement trace at two levels. The first fixture drives it through a KxSQL component
 * and looks at which back end's monitor writes, to which file and when. The second drives SqlTrace
 * directly with a small limit and looks at the roll-over, the exact bytes of an entry and the
 * masking of passwords. Entries are held back and written in groups, so a test must run the event
 * loop, flush, or reach one of the writing moments before it reads the file.
 */
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SqlTrace.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "support/FileMode.h"
#include "support/KxsqlTestConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with a program folder and
// trace of its own.
class KxsqlTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxsqlTestConnection::installShippedConnectionFiles(folder);
        // Written after the shipped files, so this is the text that stands. Tests on "Fb" ignore
        // what Execute returns and look only at the trace, so they need no server.
        folder.writeFile("data/connections.ini", "[Local]\nType=SQLITE\nDatabase=data/trace.sqlite\n"
                                                 "[Fb]\nType=FIREBIRD\nHost=127.0.0.1:1\nUsername=SYSDBA\n"
                                                 "Password=geheim\nDatabase=/nowhere/x.fdb\n");
    }

    // A trace that does not exist yet reads as an empty string, so a check that something is
    // absent also passes before the first write.
    QString trace(const QString &name = "sqldebug.log") const
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // The trace once it holds the entry: entries wait a moment to be written together.
    QString traceOnceWritten(const QString &entry) const
    {
        // Processing events lets the delayed write happen in this thread. After 10 seconds the
        // text is returned as it is, so the caller still has to check that its entry is there.
        const QDeadlineTimer deadline(10000);
        while (!trace().contains(entry) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return trace();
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

    // Waits for the later statement; the CREATE made before it must then be in the file as well.
    EXPECT_TRUE(traceOnceWritten("select: SELECT * FROM cu WHERE ID = 1;\n")
                    .contains("execute: CREATE TABLE cu (ID INTEGER)\n"));
    // 0600 means reading and writing for the owner and nothing for group or others.
    EXPECT_EQ(unixMode(folder.filePath("sqldebug.log")), 0600);
}

TEST_F(KxsqlTraceTest, FirebirdEntrySwitchesToTheDbExpressMonitorWhichStaysOff)
{
    KxSQL sql;
    sql.SetSQLMonActive(true);
    ASSERT_EQ(sql.setDBConnectionMode("Fb"), 1);
    // The active state belongs to the monitor, not to the component: choosing "Fb" changes the
    // back end, and the new monitor starts switched off.
    EXPECT_FALSE(sql.GetSQLMonActive());
    sql.Execute("DELETE FROM cu");
    EXPECT_FALSE(QFile::exists(folder.filePath("sqldebug.log")));

    // Switching on again after the change reaches the monitor now in use, and the same statement
    // is recorded.
    sql.SetSQLMonActive(true);
    sql.Execute("DELETE FROM cu");
    EXPECT_TRUE(traceOnceWritten("execute: DELETE FROM cu\n").contains("execute: DELETE FROM cu\n"));
}

TEST_F(KxsqlTraceTest, DebugPathGoesToTheMonitorOfTheChosenBackEndAlone)
{
    KxSQL sql;
    // Set before the connection is chosen, the path goes to the back end of that moment. The
    // monitor that "Fb" brings in keeps its default sqldebug.log, the file trace() reads.
    sql.setSQLDebugPath("zeos.log");
    ASSERT_EQ(sql.setDBConnectionMode("Fb"), 1);
    sql.SetSQLMonActive(true);
    sql.Execute("DELETE FROM cu");
    EXPECT_TRUE(traceOnceWritten("DELETE FROM cu").contains("DELETE FROM cu"));
    EXPECT_FALSE(QFile::exists(folder.filePath("zeos.log")));
}

TEST_F(KxsqlTraceTest, NeverHoldsAPassword)
{
    KxSQL sql;
    sql.SetSQLMonActive(true);
    ASSERT_EQ(sql.setDBConnectionMode("Local"), 1);
    // SQLite has no CREATE USER, so the statement fails, but its text is traced all the same.
    EXPECT_FALSE(sql.Execute("CREATE USER anna IDENTIFIED BY 'geheim'"));
    // Waiting for the masked entry first makes the next check meaningful, since an empty trace
    // would pass it too.
    EXPECT_TRUE(traceOnceWritten("IDENTIFIED BY '***'").contains("IDENTIFIED BY '***'"));
    EXPECT_FALSE(trace().contains("geheim"));
}

// Entries are written together, not one by one: at a transaction's end, with a failure, shortly
// after they were made, when the trace is switched off, and when the program writes every trace
// before it reports an exception.
TEST_F(KxsqlTraceTest, EntriesAreWrittenTogetherAtTheirMoments)
{
    KxSQL sql;
    sql.SetSQLMonActive(true);
    ASSERT_EQ(sql.setDBConnectionMode("Local"), 1);
    ASSERT_TRUE(sql.Execute("CREATE TABLE cu (ID INTEGER)"));
    // No event loop has run since the statement, so the delayed write cannot have happened yet.
    EXPECT_FALSE(trace().contains("CREATE TABLE")) << "waits for the others";

    {
        KxSqlTransaction transaction(sql);
        ASSERT_TRUE(sql.Execute("INSERT INTO cu VALUES (1)"));
        ASSERT_TRUE(transaction.commit());
    }
    // Read without processing events: the commit itself wrote the waiting entries, and its own
    // line comes last.
    EXPECT_TRUE(trace().endsWith("transaction: commit\n")) << trace().toStdString();

    EXPECT_FALSE(sql.Execute("DELETE FROM nowhere"));
    // A failure is written at once too, together with the driver's text.
    EXPECT_TRUE(trace().contains("execute: DELETE FROM nowhere\n"));
    EXPECT_TRUE(trace().contains("no such table"));

    // The IDs 2, 3 and 4 differ so that no check can be met by an entry from an earlier step.
    ASSERT_TRUE(sql.Select("cu", "*", "WHERE ID = 2"));
    EXPECT_TRUE(traceOnceWritten("SELECT * FROM cu WHERE ID = 2").contains("SELECT * FROM cu WHERE ID = 2"));

    ASSERT_TRUE(sql.Select("cu", "*", "WHERE ID = 3"));
    SqlTrace::flushAll();
    EXPECT_TRUE(trace().contains("SELECT * FROM cu WHERE ID = 3"));

    ASSERT_TRUE(sql.Select("cu", "*", "WHERE ID = 4"));
    // Switching off writes what is still waiting, so the select just made is not lost.
    sql.SetSQLMonActive(false);
    EXPECT_TRUE(trace().contains("SELECT * FROM cu WHERE ID = 4"));
    EXPECT_EQ(unixMode(folder.filePath("sqldebug.log")), 0600);
}

// A trace of a few KB, so that a short run rolls it over twice.
class BoundedTraceTest : public ::testing::Test {
protected:
    // In bytes. The INSERT entries below take 85 or 86 bytes with time and line end, so 23 of them
    // (1968 bytes) fit into one file.
    static constexpr qint64 Limit = 2000;

    QByteArray content(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every entry of both files, in the order they were written.
    QList<QByteArray> entries() const
    {
        // The older file comes first to keep the order of writing. Splitting leaves an empty piece
        // after a final line end, which is removed.
        QList<QByteArray> lines = (content("sqldebug.log.1") + content("sqldebug.log")).split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    ScopedProgramFolder folder;
};

TEST_F(BoundedTraceTest, RollsOverToTheOlderFileWithoutSplittingAnEntryOrKeepingAPassword)
{
    SqlTrace trace(Limit);
    // The drive is dropped: the trace still lands as sqldebug.log in the program folder, where
    // content() looks for it.
    trace.setFileName("C:\\sqldebug.log");
    trace.setActive(true);

    // Thirty entries make 2570 bytes, enough for one roll-over but not for two.
    for (int i = 0; i < 30; ++i)
        trace.record("execute", QStringLiteral("INSERT INTO cu (guest_id) VALUES (%1) -- padding padding").arg(i));
    // Kept for comparison: sixty entries make 5150 bytes, more than two files of 2000 can hold, so
    // the second loop must replace this content.
    const QByteArray firstOlderFile = content("sqldebug.log.1");
    ASSERT_FALSE(firstOlderFile.isEmpty());
    for (int i = 30; i < 60; ++i)
        trace.record("execute", QStringLiteral("INSERT INTO cu (guest_id) VALUES (%1) -- padding padding").arg(i));
    trace.record("execute", "CREATE USER anna IDENTIFIED BY 'geheim'");
    trace.flush();

    EXPECT_NE(content("sqldebug.log.1"), firstOlderFile) << "a second roll-over replaces the older file";
    for (const QString name : {"sqldebug.log", "sqldebug.log.1"}) {
        EXPECT_LE(content(name).size(), Limit) << name.toStdString();
        EXPECT_EQ(unixMode(folder.filePath(name)), 0600) << name.toStdString();
        EXPECT_FALSE(content(name).contains("geheim")) << name.toStdString();
        // A line end at the close of both files shows that no entry was cut in two by the
        // roll-over.
        EXPECT_TRUE(content(name).endsWith('\n')) << name.toStdString();
    }
    const QList<QByteArray> written = entries();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written.last().endsWith("IDENTIFIED BY '***'"));
    // The masked CREATE USER is the last entry, so the last INSERT, number 59, stands one before
    // it.
    const QByteArray newest = written.at(written.size() - 2);
    EXPECT_TRUE(newest.endsWith("VALUES (59) -- padding padding")) << newest.constData();
}

TEST_F(BoundedTraceTest, AnEntryLongerThanTheLimitStandsAloneInItsFile)
{
    SqlTrace trace(Limit);
    trace.setFileName("sqldebug.log");
    trace.setActive(true);
    trace.record("execute", "DELETE FROM cu");
    // More than 3000 bytes cannot fit under the limit. The short entry moves to the older file and
    // the long one is written whole, so the limit bounds a file only while single entries are
    // shorter.
    trace.record("execute", "SELECT '" + QString(3000, u'x') + "'");
    trace.flush();

    EXPECT_TRUE(content("sqldebug.log.1").endsWith("execute: DELETE FROM cu\n"));
    EXPECT_EQ(content("sqldebug.log").count('\n'), 1);
    EXPECT_GT(content("sqldebug.log").size(), Limit);

    // The oversized file rolls over in turn, which leaves this entry alone in the current one.
    trace.record("execute", "DELETE FROM ow");
    trace.flush();
    EXPECT_TRUE(content("sqldebug.log").endsWith("execute: DELETE FROM ow\n"));
    EXPECT_EQ(content("sqldebug.log").count('\n'), 1);
}

// An entry holds the clock's second, the category and the statement in UTF-8 without its
// password; a broken surrogate pair stands as "?".
TEST_F(BoundedTraceTest, AnEntryHoldsTheClocksSecondAndTheStatementInUtf8)
{
    ManualClock clock;
    // On this date clocks in much of Europe jump from 02:00 to 03:00. One second later the entry
    // must still read 02:00:00, as the manual clock counts on without a jump.
    clock.setCivilSeconds(civilSecondsOf(QDate(2026, 3, 29), QTime(1, 59, 59)));
    Clock::setInstance(&clock);
    SqlTrace trace;
    trace.setFileName("sqldebug.log");
    trace.setActive(true);
    trace.record("execute", QStringLiteral("UPDATE cu SET NAME = 'Müller' WHERE ID = 1"));
    trace.record("execute", "CREATE USER anna IDENTIFIED BY 'geheim'");
    clock.advanceSeconds(1);
    // Half of a surrogate pair has no UTF-8 form, so a replacement has to stand in its place.
    trace.record("select", QStringLiteral("SELECT '") + QChar(0xD800) + QStringLiteral("'"));
    trace.flush();
    // The clock is a local object, so the global pointer to it must be reset before the test ends.
    Clock::setInstance(nullptr);

    EXPECT_EQ(content("sqldebug.log"),
              QByteArray("2026-03-29 01:59:59 execute: UPDATE cu SET NAME = 'M\xC3\xBCller' WHERE ID = 1\n"
                         "2026-03-29 01:59:59 execute: CREATE USER anna IDENTIFIED BY '***'\n"
                         "2026-03-29 02:00:00 select: SELECT '?'\n"));
}

} // namespace

/*
 * Runs the floor processes beside the program's start and turns what they and the start write into
 * numbers. A run goes one way: statements become a script in the folder, a process beside the
 * benchmark's own executable runs it on the database file, and its output lines become a FloorRun,
 * where a failure travels as text instead of an exception. The reads need a start that has already
 * recorded its chart's statements in the same folder. Runs in one folder must follow each other,
 * since they share one script file name. Apart from the processes, the text a start wrote about
 * its input is parsed here, and its counters are printed from the reporter's medians.
 */
#include "StartUpFloors.h"

#include "BenchRatio.h"
#include "db/DBAdapter.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "db/SqliteIndexBuildBeside.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <iostream>

namespace StartUpFloors {

namespace {

// The floor's wait for its indexes on 1M bookings stays far below the start's own limit.
constexpr int WaitLimitMs = 600000;

// An unreadable file and one without statements both give an empty list, which runReads turns into
// a failed run.
QStringList recordedStatements(const QString &folder)
{
    QFile file(chartStatementsFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    // The NUL after the last statement leaves an empty piece at the end: "A\0B\0" splits into "A",
    // "B" and "", so empty pieces are skipped.
    for (const QByteArray &statement : file.readAll().split('\0')) {
        if (!statement.isEmpty())
            statements << QString::fromUtf8(statement);
    }
    return statements;
}

// A floor's script: each statement after its letter, ended by a NUL.
class Script {
public:
    // Appends, so the order of the calls is the order in which the process runs the records: 'S'
    // with "A" and "B" adds "SA\0SB\0".
    void add(char kind, const QStringList &statements)
    {
        for (const QString &statement : statements) {
            m_text += kind;
            m_text += statement.toUtf8();
            m_text += '\0';
        }
    }
    // The script written into the folder; empty where it could not be.
    QString write(const QString &folder) const
    {
        const QString name = QDir(folder).filePath(QStringLiteral("start-up-floor.script"));
        QFile file(name);
        // Truncate drops the tail of a longer script from an earlier run. The file is closed when
        // this method returns, so the process finds it complete.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_text) != m_text.size())
            return {};
        return name;
    }

private:
    QByteArray m_text;
};

const SqlDialect &sqlite()
{
    return SqlDialect::forConnectionType(QStringLiteral("SQLite"));
}

// Runs the floor process on the database file and the script, timed from its exec until it wrote
// the line that begins with the word done; the rows are those its line "read" tells.
FloorRun runProcess(const char *program, const QString &databaseFile, const QString &script, const char *done)
{
    FloorRun run;
    if (script.isEmpty()) {
        run.failure = QStringLiteral("the floor's script could not be written");
        return run;
    }
    QProcess process;
    process.setProgram(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(program));
    process.setArguments({databaseFile, script});
    QElapsedTimer timer;
    // Started before the process, so that the cost of launching it counts.
    timer.start();
    process.start();
    while (run.failure.isEmpty()) {
        // One arrival can bring several lines, so lines already buffered are taken before waiting
        // for new output. The limit holds for each wait, not for the whole run; a process that
        // cannot start ends up here too.
        if (!process.canReadLine() && !process.waitForReadyRead(WaitLimitMs)) {
            run.failure = QStringLiteral("%1 ended before it was done").arg(QLatin1String(program));
            break;
        }
        // Taken before the line is decoded, to keep the parsing out of the time; 2,500,000 ns
        // become 2.5 ms.
        const double now = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line.startsWith(QLatin1String("read ")))
            run.rows = line.mid(5).toLongLong();
        // With done as "read" the line that gives the rows also ends the timing; with "clicked"
        // the "read" line only sets the rows and the loop goes on.
        if (line.startsWith(QLatin1String(done))) {
            run.toRead = now;
            break;
        }
        if (line.startsWith(QLatin1String("failed")))
            run.failure = QLatin1String(program) + QStringLiteral(": ") + line;
    }
    // The process may still be shutting down after its last line. Waiting here, outside the
    // measured time, keeps it from overlapping the next run on the same database.
    if (!process.waitForFinished(WaitLimitMs)) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

// The chart's reads by the floor process, on the program's settings.
FloorRun runReads(const char *program, const char *done, const QString &databaseFile, const QString &folder)
{
    const QStringList reads = recordedStatements(folder);
    if (reads.isEmpty()) {
        FloorRun run;
        run.failure = QStringLiteral("the start recorded no statement of its chart");
        return run;
    }
    Script script;
    // Settings go first, as they act only on the statements that follow them on the connection.
    script.add('S', sqlite().sessionStatements());
    script.add('R', reads);
    FloorRun run = runProcess(program, databaseFile, script.write(folder), done);
    run.statements = reads.size();
    return run;
}

double counterOf(const QString &io, const char *name)
{
    // The word boundary keeps a name from matching inside a longer one. From "rchar: 4096 wchar:
    // 12", rchar gives 4096; a name not found captures nothing, which converts to 0.
    const QRegularExpression value(QStringLiteral("\\b%1: ([0-9]+)").arg(QLatin1String(name)));
    return io.isEmpty() ? 0 : value.match(io).captured(1).toDouble();
}

} // namespace

QString chartStatementsFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("chart-statements"));
}

QStringList chartIndexStatements(KxSQL &sql)
{
    const QList<SearchIndexes::Index> indexes =
        SearchIndexes::inStartOrder(SearchIndexes::missing(sql, DBAdapter::getInstance()));
    // Used as a count of leading entries: with 3, the indexes at 0, 1 and 2 are taken in start
    // order.
    const qsizetype readByChart = SearchIndexes::readUpTo(indexes, SearchIndexes::ReadAtStart::ByChart);
    QStringList statements;
    for (qsizetype index = 0; index < readByChart; ++index)
        statements << indexes[index].statements;
    return statements;
}

FloorRun buildIndexes(const QString &databaseFile, const QString &folder, const QStringList &indexStatements)
{
    // As the index step's build connection, which maps the file's pages before the first index.
    Script script;
    script.add('S', sqlite().indexBuildStatements() + SqliteIndexBuildBeside::ownStatements());
    // Only ranges already mapped can be filled, so a statement that makes SQLite read the file has
    // to run before the pages are fetched, and after the settings that govern mapping.
    script.add('M', {QStringLiteral("PRAGMA schema_version")});
    script.add('I', indexStatements);
    script.add('S', sqlite().indexBuildEndStatements());
    // A script without reads still ends with "read 0", so this word marks the end of the build.
    // The process closes the database before writing it, so that is timed as well.
    FloorRun run = runProcess("StartUpFloor", databaseFile, script.write(folder), "read");
    run.statements = indexStatements.size();
    return run;
}

FloorRun readChartRows(const QString &databaseFile, const QString &folder)
{
    return runReads("StartUpFloor", "read", databaseFile, folder);
}

FloorRun readChartRowsInWindow(const QString &databaseFile, const QString &folder)
{
    return runReads("StartUpWindowFloor", "clicked", databaseFile, folder);
}

InputRead inputReadOf(const QString &output)
{
    // The output holds other lines too, such as "clicked"; the multiline option lets ^ and $ match
    // at each line's ends.
    const QRegularExpression ioLine(QStringLiteral("^io: (.*)$"), QRegularExpression::MultilineOption);
    const QString io = ioLine.match(output).captured(1);
    const QRegularExpression databaseLine(QStringLiteral("^database: ([0-9]+) bytes in ([0-9]+) reads$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch database = databaseLine.match(output);
    // The order must follow InputRead's fields: all five are doubles, so a swap would still
    // compile. "database: 8192 bytes in 2 reads" gives 8192 and 2 as the last two.
    return {counterOf(io, "rchar"), counterOf(io, "read_bytes"), counterOf(io, "syscr"),
            database.captured(1).toDouble(), database.captured(2).toDouble()};
}

void printInputRead(const RatioReporter &reporter, const std::string &hundredThousand, const std::string &million)
{
    for (const std::string &start : {hundredThousand, million}) {
        reporter.printCounter(start, InputCharsName, "characters its read calls read (rchar)");
        reporter.printCounter(start, InputBytesName, "bytes it fetched from storage (read_bytes)");
        reporter.printCounter(start, InputCallsName, "its read calls (syscr)");
        // On a server SQLite reads nothing.
        if (reporter.medianOfCounter(start, DatabaseBytesName) <= 0)
            continue;
        reporter.printCounter(start, DatabaseBytesName, "bytes SQLite read from the database");
        reporter.printCounter(start, DatabaseReadsName, "SQLite's reads from the database");
    }
    const auto growth = [&](const char *counter, const char *what, const char *aim) {
        const double small = reporter.medianOfCounter(hundredThousand, counter);
        const double large = reporter.medianOfCounter(million, counter);
        // Both medians must be above 0, which avoids dividing by zero and leaves out counters
        // without a value. 10 MB against 11 MB prints 1.1; the aim is only printed beside it, not
        // checked.
        if (small > 0 && large > 0)
            std::cout << what << " a later start read, 1M÷100k: " << large / small << aim << "\n";
    };
    growth(DatabaseBytesName, "bytes of the database", " (aim: at most 1.2)");
    growth(InputCharsName, "characters of every file and the window system", "");
}

} // namespace StartUpFloors

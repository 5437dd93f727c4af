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

QStringList recordedStatements(const QString &folder)
{
    QFile file(chartStatementsFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    for (const QByteArray &statement : file.readAll().split('\0')) {
        if (!statement.isEmpty())
            statements << QString::fromUtf8(statement);
    }
    return statements;
}

// The floor's script: each statement after its letter, ended by a NUL.
QString writeScript(const QString &folder, const QStringList &indexStatements, const QStringList &reads)
{
    const QString name = QDir(folder).filePath(QStringLiteral("start-up-floor.script"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const auto add = [&file](char kind, const QStringList &statements) {
        for (const QString &statement : statements) {
            file.putChar(kind);
            file.write(statement.toUtf8());
            file.putChar('\0');
        }
    };
    const SqlDialect &sqlite = SqlDialect::forConnectionType(QStringLiteral("SQLite"));
    if (indexStatements.isEmpty()) {
        add('S', sqlite.sessionStatements());
    } else {
        // As the index step's build connection, which maps the file's pages before the first
        // index; then as the program's connection for the reads.
        add('S', sqlite.indexBuildStatements() + SqliteIndexBuildBeside::ownStatements());
        add('M', {QStringLiteral("PRAGMA schema_version")});
        add('I', indexStatements);
        add('S', sqlite.indexBuildEndStatements());
    }
    add('R', reads);
    return name;
}

double counterOf(const QString &io, const char *name)
{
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
    const qsizetype readByChart = SearchIndexes::readUpTo(indexes, SearchIndexes::ReadAtStart::ByChart);
    QStringList statements;
    for (qsizetype index = 0; index < readByChart; ++index)
        statements << indexes[index].statements;
    return statements;
}

FloorRun runFloor(const QString &databaseFile, const QString &folder, const QStringList &indexStatements)
{
    FloorRun run;
    const QStringList reads = recordedStatements(folder);
    if (reads.isEmpty()) {
        run.failure = QStringLiteral("the start recorded no statement of its chart");
        return run;
    }
    run.statements = reads.size();
    const QString script = writeScript(folder, indexStatements, reads);
    QProcess process;
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/StartUpFloor"));
    process.setArguments({databaseFile, script});
    QElapsedTimer timer;
    timer.start();
    process.start();
    while (run.failure.isEmpty()) {
        if (!process.canReadLine() && !process.waitForReadyRead(WaitLimitMs)) {
            run.failure = QStringLiteral("the floor ended without its rows");
            break;
        }
        const double now = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line.startsWith(QLatin1String("read "))) {
            run.toRead = now;
            run.rows = line.mid(5).toLongLong();
            break;
        }
        if (line.startsWith(QLatin1String("failed")))
            run.failure = line;
    }
    process.waitForFinished(WaitLimitMs);
    return run;
}

InputRead inputReadOf(const QString &output)
{
    const QRegularExpression ioLine(QStringLiteral("^io: (.*)$"), QRegularExpression::MultilineOption);
    const QString io = ioLine.match(output).captured(1);
    return {counterOf(io, "rchar"), counterOf(io, "read_bytes"), counterOf(io, "syscr")};
}

void printInputRead(const RatioReporter &reporter, const std::string &hundredThousand, const std::string &million)
{
    for (const std::string &start : {hundredThousand, million}) {
        reporter.printCounter(start, InputCharsName, "characters its read calls read (rchar)");
        reporter.printCounter(start, InputBytesName, "bytes it fetched from storage (read_bytes)");
        reporter.printCounter(start, InputCallsName, "its read calls (syscr)");
    }
    const double small = reporter.medianOfCounter(hundredThousand, InputCharsName);
    const double large = reporter.medianOfCounter(million, InputCharsName);
    if (small > 0 && large > 0)
        std::cout << "characters a later start read, 1M÷100k: " << large / small << " (aim: at most 1.2)\n";
}

} // namespace StartUpFloors

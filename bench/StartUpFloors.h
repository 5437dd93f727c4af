#pragma once

#include <QString>
#include <QStringList>
#include <string>

class KxSQL;
class RatioReporter;

// The floors of the program's start on SQLite, each a process of its own (StartUpFloor) as the
// start is one, run in turns with the start on the same file: the later start's floor reads the
// rows the chart's paints read at the start (the statements the start recorded); the first
// start's also builds before them the indexes the chart's load waits for, those the program's
// index step builds first. And what a start read, as the kernel counts it.
namespace StartUpFloors {

// The counters of the floor beside the start, and of what the start read.
inline const char *const FirstStartFloorName = "FirstStartFloor";
inline const char *const LaterStartFloorName = "LaterStartFloor";
inline const char *const InputCharsName = "read chars";
inline const char *const InputBytesName = "read bytes";
inline const char *const InputCallsName = "read calls";

// The environment entry and file through which the program's start (StartUpToChart) hands its
// chart's statements to the floors, in the program folder.
inline const char *const ChartStatementsVariable = "BRELVO_BENCH_CHART_STATEMENTS";
QString chartStatementsFile(const QString &folder);

// The statements of the indexes the database lacks that the chart's load reads through, as the
// index step makes them, in its order.
QStringList chartIndexStatements(KxSQL &sql);

// What a process read, from the "io: " line of its output: the characters of its read calls
// (rchar), the bytes fetched from storage (read_bytes) and the calls (syscr); all 0 when the line
// is missing.
struct InputRead {
    double chars = 0;
    double bytes = 0;
    double calls = 0;
};
InputRead inputReadOf(const QString &output);

// One run of the floor: the milliseconds from its exec until it had read its rows, how many rows
// of how many statements, or why it failed.
struct FloorRun {
    double toRead = 0;
    qint64 rows = 0;
    qsizetype statements = 0;
    QString failure;
};
// The floor on the database file: the program's session settings, the indexes, then the chart's
// statements the last start in the folder recorded.
FloorRun runFloor(const QString &databaseFile, const QString &folder, const QStringList &indexStatements);

// Prints what the later starts of each size read, and the characters' growth from the 100k
// agency's start to the 1M one's.
void printInputRead(const RatioReporter &reporter, const std::string &hundredThousand, const std::string &million);

} // namespace StartUpFloors

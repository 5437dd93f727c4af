#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <utility>

class KxSQL;
class RatioReporter;

// The floors of the program's start on SQLite, each run in turns with the start on the same file
// by processes of their own (StartUpFloor, StartUpWindowFloor), as the start is one: the first
// start's floor builds through SQLite's C API alone the indexes the chart's load waits for, those
// the program's index step builds first, on the database as the earlier version left it, and then
// adds a later start of the program on the database the first start left, so that the process's
// own cost (Qt, the window system, the window) is in both; the later start's floor reads through
// the C API the rows the chart's paints read at the start (the statements the start recorded), and
// its window floor reads them in a plain Qt Widgets process that then shows a plain window and
// clicks it as the start's chart is clicked. And what a start read, as the kernel and SQLite count it.
namespace StartUpFloors {

// The counters of the floor beside the start, and of what the start read.
inline const char *const FirstStartFloorName = "FirstStartFloor";
inline const char *const FirstStartFloorIndexesName = "FirstStartFloorIndexes";
inline const char *const FirstStartFloorLaterStartName = "FirstStartFloorLaterStart";
inline const char *const LaterStartFloorName = "LaterStartFloor";
inline const char *const LaterStartWindowFloorName = "LaterStartWindowFloor";
inline const char *const InputCharsName = "read chars";
inline const char *const InputBytesName = "read bytes";
inline const char *const InputCallsName = "read calls";
inline const char *const DatabaseBytesName = "db bytes";
inline const char *const DatabaseReadsName = "db reads";

// The environment entry and file through which the program's start (StartUpToChart) hands its
// chart's statements to the floors, in the program folder.
inline const char *const ChartStatementsVariable = "BRELVO_BENCH_CHART_STATEMENTS";
QString chartStatementsFile(const QString &folder);

// The statements of the indexes the database lacks that the chart's load reads through, as the
// index step makes them, in its order.
QStringList chartIndexStatements(KxSQL &sql);

// What a process read, from the "io: " line of its output: the characters of its read calls
// (rchar), the bytes fetched from storage (read_bytes) and the calls (syscr); and from its
// "database: " line the bytes and the calls SQLite read from its files; each 0 when its line is
// missing.
struct InputRead {
    double chars = 0;
    double bytes = 0;
    double calls = 0;
    double databaseBytes = 0;
    double databaseReads = 0;

    InputRead &operator+=(const InputRead &other)
    {
        chars += other.chars;
        bytes += other.bytes;
        calls += other.calls;
        databaseBytes += other.databaseBytes;
        databaseReads += other.databaseReads;
        return *this;
    }
};
InputRead inputReadOf(const QString &output);

// One run of a floor: the milliseconds from its exec until it was done, how many rows of how
// many statements it read, the milliseconds of its parts by their names where it has parts, or why
// it failed.
struct FloorRun {
    double toRead = 0;
    qint64 rows = 0;
    qsizetype statements = 0;
    QList<std::pair<const char *, double>> parts;
    QString failure;
};
// The indexes built on the database file as the index step builds them, with its settings.
FloorRun buildIndexes(const QString &databaseFile, const QString &folder, const QStringList &indexStatements);
// The chart's statements the last start in the folder recorded, read on the program's settings.
FloorRun readChartRows(const QString &databaseFile, const QString &folder);
// The same reads in a plain Qt Widgets process, then its plain window shown and clicked.
FloorRun readChartRowsInWindow(const QString &databaseFile, const QString &folder);

// Prints what the later starts of each size read, and its growth from the 100k agency's start to
// the 1M one's: of the bytes SQLite read from the database, against the aim, and of all the
// characters the process read.
void printInputRead(const RatioReporter &reporter, const std::string &hundredThousand, const std::string &million);

} // namespace StartUpFloors

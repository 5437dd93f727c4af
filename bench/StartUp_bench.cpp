// The program's start-up as the user waits for it, on a generated agency (500 rental objects,
// about 100,000 bookings over five years around today and about 1,000,000 over fifty, in
// booking-date order: StartUpAgency.h) opened through a connection
// entry as the program's own database: a process of the program's start (StartUpToChart: the
// splash, the real main window with its whole start-up and its own chart), timed from its exec
// until its chart, with no window over it, has taken a click on a booking through the X server
// QT_QPA_PLATFORM=xcb and DISPLAY name (scripts/bench.sh runs it under Xvfb). Each start also tells
// when the indexes it builds beside the user's work were done, and the longest time its window
// could not have taken input meanwhile. The agency has a real history's VAT rates, shared invoice numbers and
// imported bookings (AgencyHistory.h), every fourth booking invoiced, so that the start's checks
// read every booking they would in an agency's database, and its bookings' payments (each booking
// proper paid, an invoiced one also on its invoice), which the chart reads with its bookings.
// On SQLite: the first start after the upgrade on a database as the earlier version left it (its
// schema version, without the bookings' passengers and the invoices' print marks, and without any
// index of the index step: the version step asked for and run, every index built, every check of
// the bookings still to run), and later starts on the same database.
// On the server BRELVO_BENCH_ENGINE chooses: the first start after the upgrade and later starts on
// the report benchmarks' kept agency (brelvo_bench_<key>), used in place as a real agency's
// database. For the first start it is taken back to the earlier version in place (its version,
// without any index this version's index step makes, the recalculation for 1.0.9.0 and the check
// of VAT rates not run), which the start makes whole again; its question of the recalculation,
// before the chart, is answered Nein as by the user who starts to work (Ja recalculates every
// booking and ends the program), and the check of VAT rates waits for that recalculation. On
// MariaDB the 1M agency's start also widens its bookings' integer columns to 64 bits, once per
// run, after they were narrowed to the earlier version's 32. What the
// program needs beyond the generated tables (its other tables, still empty, its version and the
// settings the SQLite agency holds) is added once and left; the start changes nothing there that
// the next one would find otherwise. The start at 1M is printed against SQLite's of the last
// SQLite run in the same build folder (bench-logs/sqlite), as the aim compares them on one machine.
// Wall-clock time: the start waits on the database and on the window system, and the user waits
// for both. A start that writes dialogs or other messages has them printed; a start that fails,
// a window over its chart among the reasons, is named at the end ("FAILED: ") and fails the run.
// On SQLite each start runs in turns with its floors on the same file (StartUpFloors.h) and is
// printed as a multiple of them, as absolute times do not carry from one machine to another: the
// first start against the chart's indexes built alone plus a later start, the later start against
// the chart's rows read through SQLite's C API, and beside that against a plain Qt Widgets window
// that reads them too, shown and clicked as the chart is. Each start also tells what it read, and
// the later starts how that grows from the 100k agency to the 1M one.
#include "BenchRatio.h"
#include "ProgramStart.h"
#include "StartUpFloors.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const StartUpName = "StartUp";
const char *const FirstStartName = "FirstStartAfterUpgrade";
const char *const LaterStartName = "LaterStart";
const char *const WideningStartName = "WideningStart";
AgencyVariants<StartUpBench> theBenches;

// The counters of a start beside its time to the click.
const char *const BuiltName = "BuiltBeside";
const char *const LongestWaitName = "LongestWait";

// A start's floor by its name.
struct StartFloor {
    const char *name = nullptr;
    std::function<StartUpFloors::FloorRun()> run;
};

// The starts that failed, each with why: the run fails with them.
std::vector<std::string> failedStarts;

void failStart(benchmark::State &state, const std::string &name, const QString &why)
{
    failedStarts.push_back(name + ": " + why.toStdString());
    state.SkipWithError(why.toStdString().c_str());
}

// The floors' times, and those of their parts, summed over a benchmark's iterations.
struct FloorTimes {
    std::vector<double> toFloor;
    std::map<const char *, double> parts;
};

// Times one start per iteration, each after the preparation: to the click taken, and to the end
// of its build beside; with floors, the floors in turns with it, the start first in the first
// iteration (a floor reads what the start recorded of its chart). A preparation that tells why it
// failed, a start that fails (a window it opens over the chart, say) or a floor that fails ends
// the benchmark and fails the run with that.
void measureStarts(benchmark::State &state, const std::string &name, StartUpBench &bench,
                   const std::function<QString()> &prepare, const std::vector<StartFloor> &floors = {})
{
    double toClick = 0;
    double toBuilt = 0;
    double longestWait = 0;
    FloorTimes floorTimes{std::vector<double>(floors.size(), 0), {}};
    StartUpFloors::InputRead input;
    bool floorsFirst = false;
    const auto runFloors = [&] {
        for (size_t index = 0; index < floors.size(); ++index) {
            const StartUpFloors::FloorRun run = floors[index].run();
            if (!run.failure.isEmpty()) {
                failStart(state, name, run.failure);
                return false;
            }
            if (floorTimes.toFloor[index] == 0)
                std::cout << floors[index].name << ": " << run.statements << " statements, " << run.rows
                          << " rows read\n";
            floorTimes.toFloor[index] += run.toRead;
            for (const auto &[part, milliseconds] : run.parts)
                floorTimes.parts[part] += milliseconds;
        }
        return true;
    };
    for (auto _ : state) {
        if (floorsFirst && !runFloors())
            break;
        if (const QString failure = prepare(); !failure.isEmpty()) {
            failStart(state, name, failure);
            break;
        }
        const ProcessStart start = bench.start();
        if (!start.messages.isEmpty())
            std::cout << "the start wrote: " << start.messages.toStdString() << "\n";
        if (!start.clicked || !start.built) {
            failStart(state, name, start.failure.isEmpty() ? QStringLiteral("the start ended early") : start.failure);
            break;
        }
        state.SetIterationTime(start.toClick * 1e-3);
        toClick += start.toClick;
        toBuilt += start.toBuilt;
        longestWait = std::max(longestWait, start.longestWait);
        input += start.input;
        if (!floorsFirst && !runFloors())
            break;
        floorsFirst = !floors.empty() && !floorsFirst;
    }
    const auto perStart = [](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
    state.counters[StartUpFloors::InputCharsName] = perStart(input.chars);
    state.counters[StartUpFloors::InputBytesName] = perStart(input.bytes);
    state.counters[StartUpFloors::InputCallsName] = perStart(input.calls);
    state.counters[StartUpFloors::DatabaseBytesName] = perStart(input.databaseBytes);
    state.counters[StartUpFloors::DatabaseReadsName] = perStart(input.databaseReads);
    for (size_t index = 0; index < floors.size(); ++index) {
        const double toFloor = floorTimes.toFloor[index];
        if (toFloor <= 0)
            continue;
        state.counters[millisecondsCounter(floors[index].name)] = perStart(toFloor);
        state.counters[ratioCounter(floors[index].name)] = toClick / toFloor;
    }
    for (const auto &[part, milliseconds] : floorTimes.parts)
        state.counters[millisecondsCounter(part)] = perStart(milliseconds);
    state.counters[millisecondsCounter(StartUpName)] = perStart(toClick);
    state.counters[millisecondsCounter(BuiltName)] = perStart(toBuilt);
    state.counters[millisecondsCounter(LongestWaitName)] = longestWait;
}

void firstStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    std::vector<StartFloor> floors;
    if (!BenchEngine::onServer())
        floors.push_back({StartUpFloors::FirstStartFloorName, [&bench] { return bench.firstStartFloor(); }});
    measureStarts(
        state, variantName(FirstStartName, variant), bench, [&bench] { return bench.prepareFirstStart(); }, floors);
}

void laterStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    // A start the benchmark does not time leaves the agency as the program keeps it: every index
    // built, every check that runs once done.
    bench.prepareLaterStarts();
    const ProcessStart untimed = bench.start();
    if (!untimed.built) {
        failStart(state, variantName(LaterStartName, variant),
                  QStringLiteral("the start before the timed ones: ") +
                      (untimed.failure.isEmpty() ? QStringLiteral("it did not end its build") : untimed.failure));
        return;
    }
    std::vector<StartFloor> floors;
    if (!BenchEngine::onServer())
        floors = {{StartUpFloors::LaterStartFloorName, [&bench] { return bench.laterStartFloor(); }},
                  {StartUpFloors::LaterStartWindowFloorName, [&bench] { return bench.laterStartWindowFloor(); }}};
    measureStarts(
        state, variantName(LaterStartName, variant), bench, [] { return QString(); }, floors);
}

// A start that widens the bookings' integer columns, narrowed before it as the earlier version
// made them: the program's version step on its largest table.
void wideningStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    measureStarts(state, variantName(WideningStartName, variant), bench, [&bench] {
        bench.narrowBookingIntegers();
        return QString();
    });
}

// SQLite's median start of the name at 1M as the last SQLite run of this build folder printed it, and
// what it was read from; 0 where there is none.
std::pair<double, std::string> sqliteStart(const std::string &label)
{
    const QString log =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-logs/sqlite/StartUp_bench.log");
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {0, std::string()};
    const QRegularExpression line(
        QStringLiteral("^%1: ([0-9.]+) ms").arg(QRegularExpression::escape(QString::fromStdString(label))),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        return {0, std::string()};
    const QString when = QFileInfo(log).lastModified().toUTC().toString(Qt::ISODate);
    return {match.captured(1).toDouble(),
            QFileInfo(log).canonicalFilePath().toStdString() + " of " + when.toStdString()};
}

// Prints a start's time to the click against its aim, and when its build beside ended.
void printStart(const RatioReporter &reporter, const std::string &name, double aim)
{
    reporter.printMilliseconds(name.c_str(), StartUpName, aim);
    reporter.printMillisecondsOf(name.c_str(), StartUpFloors::FirstStartFloorName,
                                 "its floor (the chart's indexes built alone + a later start)");
    reporter.printMillisecondsOf(name.c_str(), StartUpFloors::FirstStartFloorIndexesName,
                                 "its floor's chart indexes built alone through SQLite's C API");
    reporter.printMillisecondsOf(name.c_str(), StartUpFloors::FirstStartFloorLaterStartName, "its floor's later start");
    reporter.printMillisecondsOf(name.c_str(), StartUpFloors::LaterStartFloorName,
                                 "its C floor (the chart's rows read through SQLite's C API)");
    reporter.printMillisecondsOf(name.c_str(), StartUpFloors::LaterStartWindowFloorName,
                                 "its window floor (the chart's rows read through SQLite's C API in a plain Qt "
                                 "Widgets process, its plain window shown and clicked)");
    reporter.printMillisecondsOf(name.c_str(), BuiltName, "its build beside ended after");
    reporter.printMillisecondsOf(name.c_str(), LongestWaitName, "the window's longest wait after the click");
}

// A server's start against SQLite's of the same name on this machine, with the aim where it has one
// (at 1M).
void printAgainstSqlite(const RatioReporter &reporter, const std::string &name, bool aimed)
{
    const auto [sqlite, source] = sqliteStart(name);
    printStart(reporter, name, aimed ? 2 * sqlite : 0);
    const double measured = reporter.medianMilliseconds(name.c_str(), StartUpName);
    // Left out by the run's filter.
    if (measured <= 0)
        return;
    if (sqlite <= 0) {
        std::cout << "no SQLite run of " << name << " in bench-logs/sqlite to compare with\n";
        return;
    }
    std::cout << "SQLite's " << name << ": " << sqlite << " ms (" << source << ")\n"
              << name << " on " << BenchEngine::chosen().toStdString() << " / SQLite's: " << measured / sqlite
              << (aimed ? " (aim: at most 2)" : "") << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    struct Starts {
        const char *name;
        void (*function)(benchmark::State &, const AgencyVariant &);
        int iterations;
    };
    // Each first start begins from the database as the last version left it; the later starts
    // follow a start that is not timed. On a server a first start takes the kept agency back in
    // place, and builds its indexes again: one per repetition.
    const bool server = BenchEngine::onServer();
    const std::vector<Starts> starts{{FirstStartName, firstStart, server ? 1 : 2}, {LaterStartName, laterStart, 5}};
    const bool widening = BenchEngine::chosen() == TestDatabase::MySQL;
    for (const AgencyVariant &variant : bookingDateVariants()) {
        for (const Starts &start : starts)
            benchmark::RegisterBenchmark(variantName(start.name, variant).c_str(), start.function, variant)
                ->UseManualTime()
                ->Iterations(start.iterations)
                ->Unit(benchmark::kMillisecond);
        // Narrowing and widening a million bookings takes minutes: once per run.
        if (widening && variant.size == AgencyVariant::Million)
            benchmark::RegisterBenchmark(variantName(WideningStartName, variant).c_str(), wideningStart, variant)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(1)
                ->Unit(benchmark::kMillisecond);
    }
    const auto printFigures = [&](const RatioReporter &reporter) {
        std::cout << "display: " << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("(default)")).toStdString()
                  << ", engine: " << BenchEngine::chosen().toStdString() << "\n";
        for (const AgencyVariant &variant : bookingDateVariants()) {
            const bool million = variant.size == AgencyVariant::Million;
            const std::string first = variantName(FirstStartName, variant);
            const std::string later = variantName(LaterStartName, variant);
            if (!server) {
                printStart(reporter, first, 0);
                reporter.printRatioOf(first, StartUpFloors::FirstStartFloorName, StartUpName, 1.3);
                printStart(reporter, later, 0);
                reporter.printRatioOf(later, StartUpFloors::LaterStartFloorName, StartUpName, 2);
                // Beside the aim: what the start costs beyond a plain window's process that reads
                // the same rows.
                reporter.printRatioOf(later, StartUpFloors::LaterStartWindowFloorName, StartUpName, 0);
            } else {
                printAgainstSqlite(reporter, first, million);
                printAgainstSqlite(reporter, later, million);
            }
            if (widening && million)
                printStart(reporter, variantName(WideningStartName, variant), 0);
        }
        const std::vector<AgencyVariant> variants = bookingDateVariants();
        if (variants.size() == 2)
            StartUpFloors::printInputRead(reporter, variantName(LaterStartName, variants[0]),
                                          variantName(LaterStartName, variants[1]));
    };
    const int ran = runOnVariants<StartUpBench, QApplication>(argc, argv, theBenches, printFigures);
    for (const std::string &failure : failedStarts)
        std::cout << "FAILED: " << failure << "\n";
    return failedStarts.empty() ? ran : 1;
}

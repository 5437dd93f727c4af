#pragma once

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// The counter in which a benchmark keeps the ratio of its measured side to one baseline.
inline std::string ratioCounter(const char *baseline)
{
    return std::string("ratio to ") + baseline;
}

// The name of the counter that holds a side's milliseconds per round (see sideSeconds and
// measureInTurns).
inline std::string millisecondsCounter(const char *side)
{
    return std::string(side) + " ms";
}

// The CPU time the process has used, in seconds: what the benchmarks' CPU column counts.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Whether the benchmarks run against a database server (BRELVO_BENCH_ENGINE names one): its work
// runs in the server's process, which the process's CPU time does not see.
inline bool onDatabaseServer()
{
    const QString engine = qEnvironmentVariable("BRELVO_BENCH_ENGINE").toLower();
    return !engine.isEmpty() && engine != u"sqlite";
}

// The seconds the sides are timed by: the process's CPU time where all the work is the process's
// own, the elapsed time against a server, whose share the user waits for as well.
inline double sideSeconds()
{
    static const bool elapsed = onDatabaseServer();
    if (!elapsed)
        return processCpuSeconds();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What sideSeconds counts, for the printed figures.
inline const char *sideClock()
{
    return onDatabaseServer() ? "elapsed" : "CPU";
}

// Against a server the benchmark's own clock, which decides how many iterations fill its minimum
// time, is the elapsed time as well: the process's CPU time would hardly grow while the server
// works. Pass to a benchmark's Apply.
inline void timeAsSides(benchmark::internal::Benchmark *benchmark)
{
    if (onDatabaseServer())
        benchmark->UseRealTime();
}

// One side of a paired benchmark: the work that is timed, after a preparation that is not.
struct PairedSide {
    const char *name;
    std::function<void()> work;
    std::function<void()> prepare = [] {};

    double seconds() const
    {
        prepare();
        const double start = sideSeconds();
        work();
        return sideSeconds() - start;
    }
};

// The name of the counter that holds a side's milliseconds of its first, untimed run.
inline std::string firstRunCounter(const char *side)
{
    return std::string(side) + " first run ms";
}

// The rounds of turns one iteration runs: one, or against a server, where a side may take seconds
// and the benchmark's minimum time is filled by a single iteration, twice as many as there are
// sides, so that each side goes first twice in every repetition and its ratio rests on several
// runs of each side.
inline int roundsPerIteration(size_t sides)
{
    return onDatabaseServer() ? static_cast<int>(2 * sides) : 1;
}

// Runs the measured work and its baselines in turns, one run of each per round (see
// roundsPerIteration), the side that goes first changing every round, and sums each side's time
// (see sideSeconds). A slow spell of a shared
// machine then falls on all sides alike, so the ratio of the sums holds still where the ratio of
// two benchmarks timed one after the other swings with the machine. Each side runs once before the
// turns, counted apart: the first run fills caches and pages the later ones find, so it would
// weigh on a benchmark of few iterations. The counters hold each side's milliseconds per
// round, of its first run, and the measured side's ratio to each baseline. Register the
// benchmark under the measured name.
inline void measureInTurns(benchmark::State &state, const PairedSide &measured,
                           const std::vector<PairedSide> &baselines)
{
    std::vector<const PairedSide *> sides{&measured};
    for (const PairedSide &baseline : baselines)
        sides.push_back(&baseline);
    for (const PairedSide *side : sides)
        state.counters[firstRunCounter(side->name)] = side->seconds() * 1e3;
    std::vector<double> seconds(sides.size(), 0.0);
    const int rounds = roundsPerIteration(sides.size());
    size_t first = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t turn = 0; turn < sides.size(); ++turn) {
                const size_t side = (first + turn) % sides.size();
                seconds[side] += sides[side]->seconds();
            }
            first = (first + 1) % sides.size();
        }
    }
    for (size_t side = 0; side < sides.size(); ++side)
        state.counters[millisecondsCounter(sides[side]->name)] =
            benchmark::Counter(seconds[side] * 1e3 / rounds, benchmark::Counter::kAvgIterations);
    for (size_t side = 1; side < sides.size(); ++side) {
        if (seconds[side] > 0)
            state.counters[ratioCounter(sides[side]->name)] = seconds[0] / seconds[side];
    }
}

// The measured work against one baseline in turns.
inline void measurePaired(benchmark::State &state, const PairedSide &baseline, const PairedSide &measured)
{
    measureInTurns(state, measured, {baseline});
}

// The median of the values; 0 for none.
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Keeps the counters of every repetition of the paired benchmarks, so that each measured side can
// be printed as a multiple of its baseline: the median of the repetitions' ratios, with the lowest
// and the highest.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            for (const auto &[counter, value] : run.counters)
                m_counters[run.run_name.function_name][counter].push_back(value.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *baseline, const char *measured, double aim) const
    {
        printRatioOf(measured, baseline, measured, aim);
    }

    // The ratio of a benchmark registered under another name than its measured side's, labelled
    // with the benchmark's name where that differs.
    void printRatioOf(const std::string &benchmark, const char *baseline, const char *measured, double aim) const
    {
        const std::string label = std::string(measured) + " / " + baseline;
        printRepetitions(benchmark == measured ? label : benchmark + ": " + label,
                         repetitions(benchmark, ratioCounter(baseline)), "", aim);
    }

    // A side's milliseconds per iteration as a ratio is printed: the median of the repetitions,
    // with the lowest and the highest, and the aim in milliseconds; labelled with the benchmark's
    // name where that differs from the side's.
    void printMilliseconds(const char *benchmark, const char *side, double aim) const
    {
        printRepetitions(std::string(benchmark) == side ? side : std::string(benchmark),
                         repetitions(benchmark, millisecondsCounter(side)), " ms", aim);
    }

    // Another counter of the benchmark in milliseconds, labelled with the benchmark's name and what
    // the counter tells.
    void printMillisecondsOf(const char *benchmark, const char *side, const char *what) const
    {
        printRepetitions(std::string(benchmark) + ", " + what, repetitions(benchmark, millisecondsCounter(side)),
                         " ms", 0);
    }

    // Any counter of the benchmark, labelled with the benchmark's name and what the counter tells.
    void printCounter(const std::string &benchmark, const std::string &counter, const char *what) const
    {
        printRepetitions(benchmark + ", " + what, repetitions(benchmark, counter), "", 0);
    }

    // The median of a counter's repetitions; 0 for a benchmark that did not run.
    double medianOfCounter(const std::string &benchmark, const std::string &counter) const
    {
        return medianOf(repetitions(benchmark, counter));
    }

    // A paired benchmark's milliseconds per iteration of one side, the median of its
    // repetitions; 0 for a benchmark that did not run.
    double medianMilliseconds(const char *benchmark, const char *side) const
    {
        return medianOf(repetitions(benchmark, millisecondsCounter(side)));
    }

private:
    static void printRepetitions(const std::string &label, const std::vector<double> &values, const char *unit,
                                 double aim)
    {
        if (values.empty())
            return;
        std::cout << label << ": " << medianOf(values) << unit;
        if (values.size() > 1) {
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            std::cout << " (median of " << values.size() << " repetitions; each " << *low << " to " << *high << ")";
        }
        if (aim > 0)
            std::cout << " (aim: at most " << aim << unit << ")";
        std::cout << "\n";
    }

    std::vector<double> repetitions(const std::string &benchmark, const std::string &counter) const
    {
        const auto counters = m_counters.find(benchmark);
        if (counters == m_counters.end())
            return {};
        const auto values = counters->second.find(counter);
        return values == counters->second.end() ? std::vector<double>() : values->second;
    }

    std::map<std::string, std::map<std::string, std::vector<double>>> m_counters;
};

struct RatioToPrint {
    const char *baseline;
    const char *measured;
    double aim;
};

// The main of a benchmark: runs the registered benchmarks, then prints the ratios (with their aims
// where there are). Benchmarks that draw text take a QApplication.
template <typename Application = QCoreApplication>
int runBenchmarksWithRatios(int argc, char **argv, std::initializer_list<RatioToPrint> ratios)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioToPrint &ratio : ratios)
        reporter.printRatio(ratio.baseline, ratio.measured, ratio.aim);
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark with one pair.
template <typename Application = QCoreApplication>
int runBenchmarksWithRatio(int argc, char **argv, const char *baseline, const char *measured, double aim = 0)
{
    return runBenchmarksWithRatios<Application>(argc, argv, {{baseline, measured, aim}});
}

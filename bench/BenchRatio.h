#pragma once

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <iostream>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

// The counter in which a paired benchmark keeps the ratio of its two sides.
inline const char *const PairedRatioCounter = "ratio";

// The name of the counter that holds a side's CPU milliseconds per iteration.
inline std::string millisecondsCounter(const char *side)
{
    return std::string(side) + " ms";
}

// Keeps freed memory with the process and serves blocks up to 32 MB from the heap. Otherwise
// whether a side's next large list lands on fresh pages, and pays their faults, depends on what
// ran before it, and a baseline can take longer than plain reading does. Called first in a main.
inline void keepHeapSteady()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

// The CPU time the process has used, in seconds: what the benchmarks' CPU column counts.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One side of a paired benchmark: the work that is timed, after a preparation that is not.
struct PairedSide {
    const char *name;
    std::function<void()> work;
    std::function<void()> prepare = [] {};

    double cpuSeconds() const
    {
        prepare();
        const double start = processCpuSeconds();
        work();
        return processCpuSeconds() - start;
    }
};

// Runs a baseline and the measured work in turns, one run of each per iteration, the side that
// goes first changing every iteration, and sums each side's CPU time. A slow spell of a shared
// machine then falls on both sides alike, so the ratio of the sums holds still where the ratio of
// two benchmarks timed one after the other swings with the machine. The counters hold each side's
// CPU milliseconds per iteration and their ratio. Register the benchmark under the measured name.
inline void measurePaired(benchmark::State &state, const PairedSide &baseline, const PairedSide &measured)
{
    double baselineSeconds = 0;
    double measuredSeconds = 0;
    bool baselineFirst = true;
    for (auto _ : state) {
        if (baselineFirst) {
            baselineSeconds += baseline.cpuSeconds();
            measuredSeconds += measured.cpuSeconds();
        } else {
            measuredSeconds += measured.cpuSeconds();
            baselineSeconds += baseline.cpuSeconds();
        }
        baselineFirst = !baselineFirst;
    }
    state.counters[millisecondsCounter(baseline.name)] =
        benchmark::Counter(baselineSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters[millisecondsCounter(measured.name)] =
        benchmark::Counter(measuredSeconds * 1e3, benchmark::Counter::kAvgIterations);
    if (baselineSeconds > 0)
        state.counters[PairedRatioCounter] = measuredSeconds / baselineSeconds;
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
        const std::vector<double> ratios = repetitions(measured, PairedRatioCounter);
        if (ratios.empty())
            return;
        std::cout << measured << " / " << baseline << ": " << median(ratios);
        if (ratios.size() > 1) {
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            std::cout << " (median of " << ratios.size() << " repetitions; each " << *low << " to " << *high << ")";
        }
        if (aim > 0)
            std::cout << " (aim: at most " << aim << ")";
        std::cout << "\n";
    }

    // A paired benchmark's CPU milliseconds per iteration of one side, the median of its
    // repetitions; 0 for a benchmark that did not run.
    double medianMilliseconds(const char *benchmark, const char *side) const
    {
        return median(repetitions(benchmark, millisecondsCounter(side)));
    }

private:
    std::vector<double> repetitions(const std::string &benchmark, const std::string &counter) const
    {
        const auto counters = m_counters.find(benchmark);
        if (counters == m_counters.end())
            return {};
        const auto values = counters->second.find(counter);
        return values == counters->second.end() ? std::vector<double>() : values->second;
    }

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, std::map<std::string, std::vector<double>>> m_counters;
};

// The main of a benchmark with one pair: runs the registered benchmarks, then prints the ratio
// (with its aim when there is one). Benchmarks that draw text take a QApplication.
template <typename Application = QCoreApplication>
int runBenchmarksWithRatio(int argc, char **argv, const char *baseline, const char *measured, double aim = 0)
{
    keepHeapSteady();
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(baseline, measured, aim);
    benchmark::Shutdown();
    return 0;
}

#pragma once

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// The counter in which a paired benchmark keeps the ratio of its two sides.
inline const char *const PairedRatioCounter = "ratio";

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
// CPU milliseconds per iteration and their ratio.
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
    state.counters[std::string(baseline.name) + " ms"] =
        benchmark::Counter(baselineSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters[std::string(measured.name) + " ms"] =
        benchmark::Counter(measuredSeconds * 1e3, benchmark::Counter::kAvgIterations);
    if (baselineSeconds > 0)
        state.counters[PairedRatioCounter] = measuredSeconds / baselineSeconds;
}

// Keeps the CPU time per iteration of each run, so that the measured benchmark can be printed as
// a multiple of its baseline run in the same process. With --benchmark_repetitions the ratio is
// that of the two medians, followed by the lowest and highest ratio of one repetition's pair. A
// paired benchmark, registered under the measured name, brings the ratio of each repetition along.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                m_repetitions[name].push_back(run.GetAdjustedCPUTime());
                const auto paired = run.counters.find(PairedRatioCounter);
                if (paired != run.counters.end())
                    m_pairedRatios[name].push_back(paired->second.value);
            } else if (run.aggregate_name == "median") {
                m_medians[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *baseline, const char *measured, double aim) const
    {
        const auto paired = m_pairedRatios.find(measured);
        if (paired != m_pairedRatios.end())
            printPairedRatio(baseline, measured, paired->second);
        else if (!printRatioOfMedians(baseline, measured))
            return;
        if (aim > 0)
            std::cout << " (aim: at most " << aim << ")";
        std::cout << "\n";
    }

    // A benchmark's CPU time per iteration, in its unit: the median of its repetitions, else the
    // one run's time; 0 for a benchmark that did not run.
    double medianCpuTime(const char *name) const
    {
        const std::vector<double> runs = repetitions(name);
        return runs.empty() ? 0 : median(name, runs);
    }

private:
    bool printRatioOfMedians(const char *baseline, const char *measured) const
    {
        const std::vector<double> plain = repetitions(baseline);
        const std::vector<double> ours = repetitions(measured);
        if (plain.empty() || ours.empty() || median(baseline, plain) <= 0)
            return false;
        std::cout << measured << " / " << baseline << ": " << median(measured, ours) / median(baseline, plain);
        if (plain.size() > 1 && plain.size() == ours.size()) {
            std::vector<double> ratios;
            for (size_t i = 0; i < plain.size(); ++i)
                ratios.push_back(ours[i] / plain[i]);
            printSpread(ratios);
        }
        return true;
    }

    static void printPairedRatio(const char *baseline, const char *measured, std::vector<double> ratios)
    {
        std::sort(ratios.begin(), ratios.end());
        const size_t middle = ratios.size() / 2;
        const double median = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
        std::cout << measured << " / " << baseline << " (run in turns): " << median;
        if (ratios.size() > 1)
            printSpread(ratios);
    }

    static void printSpread(const std::vector<double> &ratios)
    {
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::cout << " (median of " << ratios.size() << " repetitions; each " << *low << " to " << *high << ")";
    }

    std::vector<double> repetitions(const std::string &name) const
    {
        const auto found = m_repetitions.find(name);
        return found == m_repetitions.end() ? std::vector<double>() : found->second;
    }

    // The reported median of several repetitions, else the one run's time.
    double median(const std::string &name, const std::vector<double> &runs) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? runs.back() : found->second;
    }

    std::map<std::string, std::vector<double>> m_repetitions;
    std::map<std::string, double> m_medians;
    std::map<std::string, std::vector<double>> m_pairedRatios;
};

// The main of every benchmark: runs the registered benchmarks, then prints the ratio (with its aim
// when there is one). Benchmarks that draw text take a QApplication.
template <typename Application = QCoreApplication>
int runBenchmarksWithRatio(int argc, char **argv, const char *baseline, const char *measured, double aim = 0)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(baseline, measured, aim);
    benchmark::Shutdown();
    return 0;
}

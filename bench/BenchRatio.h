#pragma once

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// Keeps the CPU time per iteration of each run, so that the measured benchmark can be printed as
// a multiple of its baseline run in the same process. With --benchmark_repetitions the ratio is
// that of the two medians, followed by the lowest and highest ratio of one repetition's pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                m_repetitions[name].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                m_medians[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *baseline, const char *measured, double aim) const
    {
        const std::vector<double> plain = repetitions(baseline);
        const std::vector<double> ours = repetitions(measured);
        if (plain.empty() || ours.empty() || median(baseline, plain) <= 0)
            return;
        std::cout << measured << " / " << baseline << ": " << median(measured, ours) / median(baseline, plain);
        if (plain.size() > 1 && plain.size() == ours.size()) {
            std::vector<double> ratios;
            for (size_t i = 0; i < plain.size(); ++i)
                ratios.push_back(ours[i] / plain[i]);
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            std::cout << " (median of " << ratios.size() << " repetitions; each " << *low << " to " << *high << ")";
        }
        if (aim > 0)
            std::cout << " (aim: at most " << aim << ")";
        std::cout << "\n";
    }

private:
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

#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>

// Keeps the mean time of each run, so that the measured benchmark can be printed as a multiple of
// its baseline run in the same process.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_seconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *baseline, const char *measured, double aim) const
    {
        const auto plain = m_seconds.find(baseline);
        const auto ours = m_seconds.find(measured);
        if (plain == m_seconds.end() || ours == m_seconds.end() || plain->second <= 0)
            return;
        std::cout << measured << " / " << baseline << ": " << ours->second / plain->second;
        if (aim > 0)
            std::cout << " (aim: at most " << aim << ")";
        std::cout << "\n";
    }

private:
    std::map<std::string, double> m_seconds;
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

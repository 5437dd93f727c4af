#pragma once

#include "AgencyCache.h"
#include "BenchRatio.h"
#include "support/AgencyGenerator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The size and the order of the table a report benchmark measures on: 500 rental objects over
// five years from 2022 hold about 100,000 bookings, over 50 years (1999 to 2048) about 1,000,000;
// the same reports of 2023 then stand against a larger table with as many years before them as
// after them.
struct AgencyVariant {
    enum Size { HundredThousand, Million };
    Size size = HundredThousand;
    BookingOrder order = BookingOrder::BookingDate;

    int years() const { return size == Million ? 50 : 5; }
    std::string name() const
    {
        return std::string(size == Million ? "1M" : "100k") + '/' + AgencyCache::orderName(order).toStdString();
    }
};

// The variants every period benchmark runs on: both sizes in booking-date order.
inline const std::vector<AgencyVariant> &bookingDateVariants()
{
    static const std::vector<AgencyVariant> variants{{AgencyVariant::HundredThousand, BookingOrder::BookingDate},
                                                     {AgencyVariant::Million, BookingOrder::BookingDate}};
    return variants;
}

// Both sizes in booking-date order and in object order, as an import may write the table.
inline const std::vector<AgencyVariant> &bookingDateAndObjectVariants()
{
    static const std::vector<AgencyVariant> variants{{AgencyVariant::HundredThousand, BookingOrder::BookingDate},
                                                     {AgencyVariant::Million, BookingOrder::BookingDate},
                                                     {AgencyVariant::HundredThousand, BookingOrder::Object},
                                                     {AgencyVariant::Million, BookingOrder::Object}};
    return variants;
}

// A benchmark's agencies, one per variant, each made when a benchmark first measures on it and
// kept until the end of main.
template <typename Agency> class AgencyVariants {
public:
    Agency &of(const AgencyVariant &variant)
    {
        std::unique_ptr<Agency> &agency = m_agencies[variant.name()];
        if (!agency)
            agency = std::make_unique<Agency>(variant);
        return *agency;
    }
    void clear() { m_agencies.clear(); }

private:
    std::map<std::string, std::unique_ptr<Agency>> m_agencies;
};

// The name a benchmark runs under on a variant: "BookingList/1M/booking-date".
inline std::string variantName(const char *name, const AgencyVariant &variant)
{
    return std::string(name) + '/' + variant.name();
}

// Registers the benchmark once per variant, handing it the variant.
template <typename Function>
void registerPerVariant(const char *name, Function function, const std::vector<AgencyVariant> &variants,
                        double minSeconds)
{
    for (const AgencyVariant &variant : variants)
        benchmark::RegisterBenchmark(variantName(name, variant).c_str(), function, variant)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(minSeconds);
}

// A side's CPU milliseconds per run on every variant and, for every order, the multiple the
// side takes at 1M of what it takes at 100k, with the aim for that multiple.
inline void printGrowth(const RatioReporter &reporter, const char *name, const char *side,
                        const std::vector<AgencyVariant> &variants, double aim)
{
    std::map<BookingOrder, std::map<AgencyVariant::Size, double>> milliseconds;
    for (const AgencyVariant &variant : variants) {
        const std::string benchmark = variantName(name, variant);
        const double median = reporter.medianMilliseconds(benchmark.c_str(), side);
        if (median <= 0)
            continue;
        milliseconds[variant.order][variant.size] = median;
        std::cout << benchmark << ": " << median << " ms CPU (median)\n";
    }
    for (auto &[order, sizes] : milliseconds) {
        if (sizes.size() == 2)
            std::cout << name << " 1M / 100k in " << AgencyCache::orderName(order).toStdString()
                      << " order: " << sizes[AgencyVariant::Million] / sizes[AgencyVariant::HundredThousand]
                      << " (aim: at most " << aim << ")\n";
    }
}

// The main of a report benchmark on variants of the agency: the agencies are made once the
// application stands and dropped before it; print tells the figures after all runs.
template <typename Agency, typename Application = QCoreApplication>
int runOnVariants(int argc, char **argv, AgencyVariants<Agency> &agencies,
                  const std::function<void(const RatioReporter &)> &print)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter);
    benchmark::Shutdown();
    agencies.clear();
    return 0;
}

// The ratio of the measured side to each baseline on every variant.
inline void printVariantRatios(const RatioReporter &reporter, const char *name,
                               const std::vector<AgencyVariant> &variants, std::initializer_list<RatioToPrint> ratios)
{
    for (const AgencyVariant &variant : variants) {
        for (const RatioToPrint &ratio : ratios)
            reporter.printRatioOf(variantName(name, variant), ratio.baseline, ratio.measured, ratio.aim);
    }
}

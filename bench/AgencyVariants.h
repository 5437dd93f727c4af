#pragma once

#include "AgencyCache.h"
#include "BenchRatio.h"
#include "support/AgencyGenerator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <deque>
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
// The long block a variant may have: 3,650 days from March 2020 on.
inline const QDate LongBlockStart{2020, 3, 1};
constexpr int LongBlockDays = 3650;

// A variant with the long block has that block more: an owner's block or a mistyped end year,
// the longest stay of the table.
struct AgencyVariant {
    enum Size { HundredThousand, Million };
    Size size = HundredThousand;
    BookingOrder order = BookingOrder::BookingDate;
    bool longBlock = false;

    int years() const { return size == Million ? 50 : 5; }
    // "1M", "100k", "1M+block".
    std::string sizeName() const { return std::string(size == Million ? "1M" : "100k") + (longBlock ? "+block" : ""); }
    std::string name() const { return sizeName() + '/' + AgencyCache::orderName(order).toStdString(); }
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
            ->MinTime(minSeconds)
            ->Apply(timeAsSides);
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

// Two variants a benchmark measures in turns, one run on each per iteration: their ratio then
// holds still on a busy machine, where the ratio of two separately timed benchmarks swings.
struct VariantPair {
    AgencyVariant measured;
    AgencyVariant baseline;

    // "1M÷100k/booking-date".
    std::string name() const
    {
        return measured.sizeName() + "÷" + baseline.sizeName() + '/' +
               AgencyCache::orderName(measured.order).toStdString();
    }
};

// 1M against 100k in each order given.
inline std::vector<VariantPair> growthPairs(std::initializer_list<BookingOrder> orders)
{
    std::vector<VariantPair> pairs;
    for (BookingOrder order : orders)
        pairs.push_back({{AgencyVariant::Million, order}, {AgencyVariant::HundredThousand, order}});
    return pairs;
}

// The 1M agency in booking-date order with the long block against the same without it.
inline VariantPair longBlockPair()
{
    return {{AgencyVariant::Million, BookingOrder::BookingDate, true},
            {AgencyVariant::Million, BookingOrder::BookingDate}};
}

// A side's name that lives as long as the process, as the benchmarks' counters take it.
inline const char *lastingName(const std::string &name)
{
    static std::deque<std::string> names;
    for (const std::string &kept : names) {
        if (kept == name)
            return kept.c_str();
    }
    return names.emplace_back(name).c_str();
}

// Registers the benchmark "name/<pair>": the side that sideOf makes of each variant's agency, the
// measured variant's against the baseline variant's in turns; each side is named by its variant's
// size ("1M", "100k", "1M+block").
template <typename Agency>
void registerPairInTurns(const char *name, AgencyVariants<Agency> &agencies, const VariantPair &pair,
                         std::function<PairedSide(Agency &)> sideOf, double minSeconds)
{
    const auto run = [&agencies, pair, sideOf](benchmark::State &state) {
        PairedSide measured = sideOf(agencies.of(pair.measured));
        PairedSide baseline = sideOf(agencies.of(pair.baseline));
        measured.name = lastingName(pair.measured.sizeName());
        baseline.name = lastingName(pair.baseline.sizeName());
        measureInTurns(state, measured, {baseline});
    };
    benchmark::RegisterBenchmark((std::string(name) + '/' + pair.name()).c_str(), run)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minSeconds)
        ->Apply(timeAsSides);
}

// The ratio of each pair measured in turns, with each side's CPU milliseconds, and the aim.
inline void printPairRatios(const RatioReporter &reporter, const char *name, const std::vector<VariantPair> &pairs,
                            double aim)
{
    for (const VariantPair &pair : pairs) {
        const std::string benchmark = std::string(name) + '/' + pair.name();
        const char *measured = lastingName(pair.measured.sizeName());
        const char *baseline = lastingName(pair.baseline.sizeName());
        const double measuredMilliseconds = reporter.medianMilliseconds(benchmark.c_str(), measured);
        if (measuredMilliseconds <= 0)
            continue;
        std::cout << benchmark << ": " << measuredMilliseconds << " ms against "
                  << reporter.medianMilliseconds(benchmark.c_str(), baseline) << " ms " << sideClock()
                  << " (medians)\n";
        reporter.printRatioOf(benchmark, baseline, measured, aim);
    }
}

// The main of a list benchmark: the list against its plain statements on each booking-date
// variant, and 1M against 100k in turns in each order given.
template <typename Agency, typename Function>
int runListBenchmark(int argc, char **argv, AgencyVariants<Agency> &agencies, const char *listName,
                     const char *plainName, Function onVariant, std::initializer_list<BookingOrder> orders)
{
    registerPerVariant(listName, onVariant, bookingDateVariants(), 2.0);
    const std::vector<VariantPair> pairs = growthPairs(orders);
    for (const VariantPair &pair : pairs)
        registerPairInTurns<Agency>(
            listName, agencies, pair,
            [listName](Agency &agency) {
                return PairedSide{listName, [&agency] { agency.list(); }};
            },
            3.0);
    return runOnVariants(argc, argv, agencies, [&pairs, listName, plainName](const RatioReporter &reporter) {
        printVariantRatios(reporter, listName, bookingDateVariants(), {{plainName, listName, 2.0}});
        printPairRatios(reporter, listName, pairs, 1.2);
    });
}

// The chart's free-period check before a booking changes, for a week in June 2025 of each of 200
// rental objects, on a generated agency (500 rental objects, about 100,000 and about 1,000,000
// bookings, with the indexes the program gives every database; SQLite or the server that
// BRELVO_BENCH_ENGINE chooses). Each ratio is measured in turns in one run:
// - the 200 checks at 1M against at 100k, in booking-date order and in object order;
// - on SQLite, at 1M with one block of 3,650 days added against without it;
// - at 1M with the statement trace on, as the main window's connection writes it to sqldebug.log,
//   against with it off.
#include "ReportAgency.h"
#include "chart/FreePeriodCheck.h"
#include "platform/CivilTime.h"

namespace {

const char *const ChecksName = "FreeChecks200";
const char *const TraceName = "FreeChecks200Traced";
const char *const TraceOnName = "trace on";
const char *const TraceOffName = "trace off";
constexpr int CheckedObjects = 200;

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        m_sql->setUseAddSlashes(true);
        generate();
        for (int object = 1; object <= CheckedObjects; ++object)
            m_objects << QString::number(object);
    }

    // The number of objects free in the week.
    int checkEveryObject()
    {
        FreePeriodCheck check(*m_sql, DBAdapter::getInstance());
        int free = 0;
        for (const QString &object : m_objects)
            free += check.checkDateRange(m_start, m_end, object) ? 1 : 0;
        return free;
    }

    // The trace into the program folder's sqldebug.log, as the main window has it.
    void trace(bool on) { m_sql->SetSQLMonActive(on); }

private:
    const int64_t m_start = civilSecondsOf(QDate(2025, 6, 5));
    const int64_t m_end = civilSecondsOf(QDate(2025, 6, 12));
    QStringList m_objects;
};

AgencyVariants<Agency> theAgencies;

PairedSide checks(Agency &agency)
{
    return {ChecksName, [&agency] { benchmark::DoNotOptimize(agency.checkEveryObject()); },
            [&agency] { agency.trace(false); }};
}

void tracedChecks(benchmark::State &state)
{
    Agency &agency = theAgencies.of({AgencyVariant::Million});
    const auto run = [&agency] { benchmark::DoNotOptimize(agency.checkEveryObject()); };
    measureInTurns(state, {TraceOnName, run, [&agency] { agency.trace(true); }},
                   {{TraceOffName, run, [&agency] { agency.trace(false); }}});
    agency.trace(false);
}

std::vector<VariantPair> comparedPairs()
{
    std::vector<VariantPair> pairs = growthPairs({BookingOrder::BookingDate, BookingOrder::Object});
    if (!BenchEngine::onServer())
        pairs.push_back(longBlockPair());
    return pairs;
}

} // namespace

int main(int argc, char **argv)
{
    for (const VariantPair &pair : comparedPairs())
        registerPairInTurns<Agency>(ChecksName, theAgencies, pair, checks, 3.0);
    benchmark::RegisterBenchmark(TraceName, tracedChecks)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0)
        ->Apply(timeAsSides);
    return runOnVariants(argc, argv, theAgencies, [](const RatioReporter &reporter) {
        printPairRatios(reporter, ChecksName, comparedPairs(), 1.2);
        reporter.printRatioOf(TraceName, TraceOffName, TraceOnName, 1.1);
    });
}

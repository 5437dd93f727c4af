// The chart's free-period check before a booking changes, for a week in June 2025 of each of 200
// rental objects, on a generated SQLite agency (500 rental objects, about 100,000 and about
// 1,000,000 bookings, in booking-date order and in object order, with the indexes the program
// gives every SQLite database). Prints the CPU milliseconds of the 200 checks at each size and
// order and the multiple they take at 1M of 100k.
#include "ReportAgency.h"
#include "chart/FreePeriodCheck.h"
#include "platform/CivilTime.h"

namespace {

const char *const ChecksName = "FreeChecks200";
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

private:
    const int64_t m_start = civilSecondsOf(QDate(2025, 6, 5));
    const int64_t m_end = civilSecondsOf(QDate(2025, 6, 12));
    QStringList m_objects;
};

AgencyVariants<Agency> theAgencies;

void freeChecks(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    int free = 0;
    measureInTurns(state, {ChecksName, [&] { free = agency.checkEveryObject(); }}, {});
    state.counters["free"] = free;
}

} // namespace

int main(int argc, char **argv)
{
    registerPerVariant(ChecksName, freeChecks, bookingDateAndObjectVariants(), 2.0);
    return runOnVariants(argc, argv, theAgencies, [](const RatioReporter &reporter) {
        printGrowth(reporter, ChecksName, ChecksName, bookingDateAndObjectVariants(), 1.2);
    });
}

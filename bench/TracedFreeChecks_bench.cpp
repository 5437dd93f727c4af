// The chart's free-period check of 200 rental objects for a week in June 2025 on a generated
// SQLite agency of about 100,000 bookings in booking-date order, with the statement trace on as
// the main window runs it, against the same checks untraced, in turns. The traced side ends by
// writing what its trace holds, as the program does shortly after. Prints the ratio.
#include "ReportAgency.h"
#include "chart/FreePeriodCheck.h"
#include "db/SqlTrace.h"
#include "platform/CivilTime.h"

#include <QTemporaryDir>

namespace {

const char *const TracedName = "TracedFreeChecks200";
const char *const UntracedName = "untraced";
constexpr int CheckedObjects = 200;

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        m_sql->setUseAddSlashes(true);
        generate();
        m_sql->setSQLDebugPath(m_traceFolder.filePath(QStringLiteral("sqldebug.log")));
        for (int object = 1; object <= CheckedObjects; ++object)
            m_objects << QString::number(object);
    }

    int checkEveryObject(bool traced)
    {
        m_sql->SetSQLMonActive(traced);
        FreePeriodCheck check(*m_sql, DBAdapter::getInstance());
        int free = 0;
        for (const QString &object : m_objects)
            free += check.checkDateRange(m_start, m_end, object) ? 1 : 0;
        SqlTrace::flushAll();
        return free;
    }

private:
    QTemporaryDir m_traceFolder;
    const int64_t m_start = civilSecondsOf(QDate(2025, 6, 5));
    const int64_t m_end = civilSecondsOf(QDate(2025, 6, 12));
    QStringList m_objects;
};

AgencyVariants<Agency> theAgencies;

const std::vector<AgencyVariant> &variants()
{
    static const std::vector<AgencyVariant> only{{AgencyVariant::HundredThousand, BookingOrder::BookingDate}};
    return only;
}

void tracedFreeChecks(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    measureInTurns(state, {TracedName, [&] { agency.checkEveryObject(true); }},
                   {{UntracedName, [&] { agency.checkEveryObject(false); }}});
}

} // namespace

int main(int argc, char **argv)
{
    registerPerVariant(TracedName, tracedFreeChecks, variants(), 2.0);
    return runOnVariants(argc, argv, theAgencies, [](const RatioReporter &reporter) {
        printVariantRatios(reporter, TracedName, variants(), {{UntracedName, TracedName, 1.1}});
    });
}

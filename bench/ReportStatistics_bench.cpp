// The statistics of the report form on a generated SQLite agency (500 rental objects, about
// 100,000 and about 1,000,000 entries with persons, each object with a standard day-price class,
// with the indexes the program gives every SQLite database):
// - a full-year apartment occupancy of all objects, of 2022 and of 2025, against its statements
//   read through QSqlQuery, each value read once by index as text: the longest stay, the persons
//   of the year's entries, the rental objects, and the year's entries of all objects in one
//   statement ordered by object and arrival; and against the floor, the same statements read
//   through the engine's own C client keeping each value by its type, texts inline (see
//   EngineFloor.h); in booking-date order and in object order; and in
//   turns in one run: 1M against 100k in each order, and (on SQLite) 1M with one block of 3,650
//   days against 1M without it;
// - one month of free periods of all objects against its SELECTs through QSqlQuery plus the same
//   price-engine runs called directly, in booking-date order; 1M against 100k in turns.
// SQLite, or the server that BRELVO_BENCH_ENGINE chooses.
#include "EngineFloor.h"
#include "ReportAgency.h"
#include "app/AppGlobals.h"
#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"
#include "reports/ApartmentOccupancy.h"
#include "reports/FreePeriodSearch.h"
#include "reports/SearchCriteria.h"

#include <iostream>
#include <iterator>

namespace {

const char *const PlainOccupancyName = "PlainOccupancySelects";
const char *const FloorOccupancyName = "FloorOccupancySelects";
const char *const OccupancyNames[] = {"ApartmentOccupancy2022", "ApartmentOccupancy2025"};
constexpr int OccupancyYears[] = {2022, 2025};
const char *const PlainFreeName = "PlainFreePeriodSelectsAndPrices";
const char *const FreeName = "FreePeriods";

QString seconds(const QDate &date)
{
    return QString::number(civilSecondsOf(date));
}

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        m_sql->setUseAddSlashes(true);
        generate();
        m_globals.initSQL(*m_sql);
        m_companies.add({});
        for (int year : OccupancyYears)
            m_occupancy.push_back({seconds(QDate(year, 1, 1)),
                                   seconds(QDate(year, 12, 31)),
                                   QString(),
                                   QString(),
                                   companyCondition(QStringLiteral("a.company_id"), QString(), m_companies, *m_sql),
                                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
        m_free = {seconds(QDate(2023, 8, 1)), seconds(QDate(2023, 8, 31)), QString(), QString(), {0, 1, 2, 3, 4}};
        recordStatements();
        m_floor = floorFor(m_database);
        for (const QStringList &statements : m_occupancyStatements) {
            std::vector<std::string> &floorStatements = m_floorStatements.emplace_back();
            for (const QString &statement : statements)
                floorStatements.push_back(statement.toStdString());
        }
    }

    void plainOccupancy(size_t year)
    {
        for (const QString &statement : m_occupancyStatements[year])
            benchmark::DoNotOptimize(plainRows(statement));
    }

    void floorOccupancy(size_t year)
    {
        for (const std::string &statement : m_floorStatements[year])
            benchmark::DoNotOptimize(m_floor->rows(statement));
    }

    int occupancy(size_t year)
    {
        ApartmentOccupancy builder(*m_sql, DBAdapter::getInstance(), [] {});
        return static_cast<int>(builder.build(m_occupancy[year]).rows.size());
    }

    void plainFreePeriods()
    {
        for (const QString &statement : m_freeStatements)
            benchmark::DoNotOptimize(plainRows(statement));
        PriceClassLoader loader(*m_sql, m_globals, DBAdapter::getInstance());
        for (int64_t night : m_pricedNights) {
            FieldMap fields{{QStringLiteral("START_DATE"), QString::number(night)},
                            {QStringLiteral("END_DATE"), QString::number(night + SecondsPerDay)},
                            {QStringLiteral("PRICECLASS"), QStringLiteral("1")},
                            {QStringLiteral("PERSONS"), QString()}};
            const PriceClassCalc engine(loader, &fields, 0);
            benchmark::DoNotOptimize(fields);
        }
    }

    int freePeriods()
    {
        FreePeriodSearch builder(*m_sql, DBAdapter::getInstance(), m_globals);
        return static_cast<int>(builder.build(m_free).rows.size());
    }

private:
    // The statements each statistic sends, recorded on one run; of the free periods only its own,
    // the price engine's are run through the engine. The nights it prices are the rows' first days.
    void recordStatements()
    {
        int objects = 0;
        for (size_t year = 0; year < m_occupancy.size(); ++year) {
            QStringList &statements = m_occupancyStatements.emplace_back();
            const auto record = [&statements](KxSQL *, const QString &text) { statements << text; };
            m_sql->OnSelectComplete = record;
            m_sql->OnQueryComplete = record;
            objects = occupancy(year);
        }
        m_sql->OnQueryComplete = nullptr;
        m_sql->OnSelectComplete = [this](KxSQL *, const QString &text) { m_freeStatements << text; };
        const ResultTable free = FreePeriodSearch(*m_sql, DBAdapter::getInstance(), m_globals).build(m_free);
        m_sql->OnSelectComplete = nullptr;
        const QString priceTables = QStringLiteral(" FROM pc");
        m_freeStatements.removeIf([&priceTables](const QString &text) { return text.contains(priceTables); });
        for (const ResultRow &row : free.rows)
            m_pricedNights << civilSecondsOf(QDate::fromString(row.subItems.value(0), QStringLiteral("dd.MM.yyyy")));
        std::cout << "entries: " << plainBookingCount() << ", occupancy rows: " << objects
                  << ", occupancy statements: " << m_occupancyStatements.front().size()
                  << ", free periods: " << free.rows.size() << ", their statements: " << m_freeStatements.size()
                  << "\n";
    }

    TAppGlobals m_globals;
    CompanyRecords m_companies;
    std::vector<OccupancyRequest> m_occupancy;
    std::vector<QStringList> m_occupancyStatements;
    FreePeriodRequest m_free;
    QStringList m_freeStatements;
    QList<int64_t> m_pricedNights;
    std::unique_ptr<FloorReader> m_floor;
    std::vector<std::vector<std::string>> m_floorStatements;
};

AgencyVariants<Agency> theAgencies;

void occupancy(benchmark::State &state, size_t year, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    int rows = 0;
    measureInTurns(state, {OccupancyNames[year], [&] { rows = agency.occupancy(year); }},
                   {{PlainOccupancyName, [&agency, year] { agency.plainOccupancy(year); }},
                    {FloorOccupancyName, [&agency, year] { agency.floorOccupancy(year); }}});
    state.counters["rows"] = rows;
}

void freePeriods(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    measureRows(state, {PlainFreeName, [&agency] { agency.plainFreePeriods(); }}, FreeName,
                [&agency] { return agency.freePeriods(); });
}

std::vector<VariantPair> occupancyPairs()
{
    std::vector<VariantPair> pairs = growthPairs({BookingOrder::BookingDate, BookingOrder::Object});
    if (!BenchEngine::onServer())
        pairs.push_back(longBlockPair());
    return pairs;
}

} // namespace

int main(int argc, char **argv)
{
    for (size_t year = 0; year < std::size(OccupancyNames); ++year) {
        registerPerVariant(
            OccupancyNames[year],
            [year](benchmark::State &state, const AgencyVariant &variant) { occupancy(state, year, variant); },
            bookingDateAndObjectVariants(), 2.0);
        for (const VariantPair &pair : occupancyPairs())
            registerPairInTurns<Agency>(
                OccupancyNames[year], theAgencies, pair,
                [year](Agency &agency) {
                    return PairedSide{OccupancyNames[year], [&agency, year] { agency.occupancy(year); }};
                },
                3.0);
    }
    registerPerVariant(FreeName, freePeriods, bookingDateVariants(), 2.0);
    for (const VariantPair &pair : growthPairs({BookingOrder::BookingDate}))
        registerPairInTurns<Agency>(
            FreeName, theAgencies, pair,
            [](Agency &agency) {
                return PairedSide{FreeName, [&agency] { agency.freePeriods(); }};
            },
            3.0);
    return runOnVariants(argc, argv, theAgencies, [](const RatioReporter &reporter) {
        for (const char *name : OccupancyNames) {
            printVariantRatios(reporter, name, bookingDateAndObjectVariants(),
                               {{PlainOccupancyName, name, 2.0}, {FloorOccupancyName, name, 1.5}});
            printPairRatios(reporter, name, occupancyPairs(), 1.2);
        }
        printVariantRatios(reporter, FreeName, bookingDateVariants(), {{PlainFreeName, FreeName, 0}});
        printPairRatios(reporter, FreeName, growthPairs({BookingOrder::BookingDate}), 1.2);
    });
}

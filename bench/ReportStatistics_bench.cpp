// The statistics of the report form on a generated SQLite agency (500 rental objects, about
// 100,000 entries over five years with persons, each object with a standard day-price class, with
// the indexes the program gives every SQLite database):
// - a full-year apartment occupancy of all objects against what a hand-written program reads for
//   it through QSqlQuery, each value read once by index as text: the persons of the year's
//   entries, the rental objects, and the year's entries of all objects in one statement ordered
//   by object and arrival;
// - one month of free periods of all objects against its SELECTs through QSqlQuery plus the same
//   price-engine runs called directly.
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

namespace {

const char *const PlainOccupancyName = "PlainOccupancySelects";
const char *const OccupancyName = "ApartmentOccupancy";
const char *const PlainFreeName = "PlainFreePeriodSelectsAndPrices";
const char *const FreeName = "FreePeriods";

QString seconds(const QDate &date)
{
    return QString::number(civilSecondsOf(date));
}

class Agency : public ReportAgency {
public:
    Agency()
    {
        m_sql->setUseAddSlashes(true);
        AgencyShape withPriceClasses = shape();
        withPriceClasses.priceClasses = true;
        generate(withPriceClasses);
        m_globals.initSQL(*m_sql);
        m_companies.add({});
        m_occupancy = {seconds(QDate(2023, 1, 1)),
                       seconds(QDate(2023, 12, 31)),
                       QString(),
                       QString(),
                       companyCondition(QStringLiteral("a.company_id"), QString(), m_companies, *m_sql),
                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
        m_free = {seconds(QDate(2023, 8, 1)), seconds(QDate(2023, 8, 31)), QString(), QString(), {0, 1, 2, 3, 4}};
        recordStatements();
    }

    void plainOccupancy()
    {
        const DBAdapter &d = DBAdapter::getInstance();
        const auto a = [&d](const char *key) { return d.getFullFieldName(DBTables::AS, QString::fromLatin1(key)); };
        const auto ro = [&d](const char *key) { return d.getFullFieldName(DBTables::RO, QString::fromLatin1(key)); };
        const QString overlap = QStringLiteral(" FROM a WHERE ") + a("END_DATE") + QStringLiteral(" >= ") +
                                m_occupancy.from + QStringLiteral(" AND ") + a("START_DATE") + QStringLiteral(" <= ") +
                                m_occupancy.to;
        benchmark::DoNotOptimize(plainRows(QStringLiteral("SELECT ") + a("PERSONS") + overlap));
        benchmark::DoNotOptimize(plainRows(QStringLiteral("SELECT ") + ro("ID") + u',' + ro("NAME") + u',' +
                                           ro("PERSONS") + QStringLiteral(" FROM ro ORDER BY ") + ro("ID")));
        benchmark::DoNotOptimize(plainRows(
            QStringLiteral("SELECT ") +
            QStringList{a("RENTOBJECT"), a("START_DATE"), a("END_DATE"), a("TYPE"), a("COMPANY_ID"), a("PERSONS")}.join(
                u',') +
            overlap + m_occupancy.companyFilter + QStringLiteral(" ORDER BY ") + a("RENTOBJECT") + u',' +
            a("START_DATE")));
    }

    int occupancy()
    {
        ApartmentOccupancy builder(*m_sql, DBAdapter::getInstance(), [] {});
        return static_cast<int>(builder.build(m_occupancy).rows.size());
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
        int occupancyStatements = 0;
        m_sql->OnSelectComplete = [&occupancyStatements](KxSQL *, const QString &) { ++occupancyStatements; };
        const int objects = occupancy();
        m_sql->OnSelectComplete = [this](KxSQL *, const QString &text) { m_freeStatements << text; };
        const ResultTable free = FreePeriodSearch(*m_sql, DBAdapter::getInstance(), m_globals).build(m_free);
        m_sql->OnSelectComplete = nullptr;
        const QString priceTables = QStringLiteral(" FROM pc");
        m_freeStatements.removeIf([&priceTables](const QString &text) { return text.contains(priceTables); });
        for (const ResultRow &row : free.rows)
            m_pricedNights << civilSecondsOf(QDate::fromString(row.subItems.value(0), QStringLiteral("dd.MM.yyyy")));
        std::cout << "entries: " << plainBookingCount() << ", occupancy rows: " << objects
                  << ", occupancy statements: " << occupancyStatements << ", free periods: " << free.rows.size()
                  << ", their statements: " << m_freeStatements.size() << "\n";
    }

    TAppGlobals m_globals;
    CompanyRecords m_companies;
    OccupancyRequest m_occupancy;
    FreePeriodRequest m_free;
    QStringList m_freeStatements;
    QList<int64_t> m_pricedNights;
};

std::unique_ptr<Agency> theAgency;

void occupancy(benchmark::State &state)
{
    measureRows(state, {PlainOccupancyName, [] { theAgency->plainOccupancy(); }}, OccupancyName,
                [] { return theAgency->occupancy(); });
}

void freePeriods(benchmark::State &state)
{
    measureRows(state, {PlainFreeName, [] { theAgency->plainFreePeriods(); }}, FreeName,
                [] { return theAgency->freePeriods(); });
}

} // namespace

BENCHMARK(occupancy)->Name(OccupancyName)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(freePeriods)->Name(FreeName)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    return runOnAgencyWithRatios(argc, argv, theAgency,
                                 {{PlainOccupancyName, OccupancyName, 2.0}, {PlainFreeName, FreeName, 0}});
}

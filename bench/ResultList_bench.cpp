// A full-year booking list with all 19 columns on a generated SQLite agency (500 rental objects,
// about 100,000 bookings over five years with persons, services, guest snapshots and invoices):
// the list builder (statement, cells, sums, sort by arrival) against its SELECT through plain
// QSqlQuery reading every column as text.
#include "BenchRatio.h"
#include "PlainRows.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "reports/ResultListBuilder.h"
#include "reports/ResultSorting.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

const char *const PlainName = "PlainBookingListSelect";
const char *const ListName = "BookingList";
constexpr qint8 BookingListType = 2;

class Agency {
public:
    Agency() : m_database(TestDatabase::SQLite), m_connection(m_database), m_sql(m_connection.connect())
    {
        AgencyShape shape;
        shape.objects = 500;
        shape.years = 5;
        shape.firstDay = QDate(2021, 1, 1);
        shape.maxNights = 14;
        shape.occupancy = 0.9;
        shape.listColumns = true;
        generateAgency(*m_sql, shape);
        const SearchColumnTable columns = getColumnTable(BookingListType);
        for (int row = 0; row < columns.count; ++row)
            m_request.checkedRows << row;
        m_request.columnTable = columns;
        m_request.listType = BookingListType;
        m_request.where = QStringLiteral("WHERE a.type_val = '1' AND a.start_date >= %1 AND a.start_date <= %2")
                              .arg(civilSecondsOf(QDate(2023, 1, 1)))
                              .arg(civilSecondsOf(QDate(2023, 12, 31)));
        quint16 joinMask = 0;
        const ResultListStatement text =
            ResultListBuilder(*m_sql, DBAdapter::getInstance()).statement(m_request, joinMask);
        m_statement = QStringLiteral("SELECT ") + text.fields + QStringLiteral(" FROM a ") + text.wherePart;
        m_plain = m_database.open(QStringLiteral("plain"));
        QSqlQuery count(m_plain);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM a"));
        count.next();
        std::cout << "bookings: " << count.value(0).toInt() << "\n";
    }
    ~Agency() { m_plain.close(); }

    void plain()
    {
        QSqlQuery query(m_plain);
        query.setForwardOnly(true);
        query.exec(m_statement);
        benchmark::DoNotOptimize(rowTexts(query));
    }

    int list()
    {
        quint16 joinMask = 0;
        ResultTable table = ResultListBuilder(*m_sql, DBAdapter::getInstance()).build(m_request, joinMask);
        ResultSorting::sortRows(table, {ResultSorting::keyColumn(table, QStringLiteral("Anreise")), 0, true});
        return static_cast<int>(table.rows.size());
    }

private:
    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    ResultListRequest m_request;
    QString m_statement;
    QSqlDatabase m_plain;
};

std::unique_ptr<Agency> theAgency;

void plainSelect(benchmark::State &state)
{
    for (auto _ : state)
        theAgency->plain();
}

void bookingList(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state)
        rows = theAgency->list();
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(plainSelect)->Name(PlainName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(bookingList)->Name(ListName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    theAgency = std::make_unique<Agency>();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(PlainName, ListName, 2.0);
    benchmark::Shutdown();
    theAgency.reset();
    return 0;
}

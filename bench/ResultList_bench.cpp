// A full-year booking list with all 19 columns on a generated SQLite agency (500 rental objects,
// about 100,000 bookings over five years with persons, services, guest snapshots and invoices):
// the list builder (statement, cells, sums, sort by arrival) against its SELECT through plain
// QSqlQuery reading every column as text, the two run in turns.
#include "ReportAgency.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "reports/ResultListBuilder.h"
#include "reports/ResultSorting.h"

#include <iostream>

namespace {

const char *const PlainName = "PlainBookingListSelect";
const char *const ListName = "BookingList";
constexpr qint8 BookingListType = 2;

class Agency : public ReportAgency {
public:
    Agency()
    {
        generate(shape());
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
        std::cout << "bookings: " << plainBookingCount() << "\n";
    }

    void plain() { benchmark::DoNotOptimize(plainRows(m_statement)); }

    int list()
    {
        quint16 joinMask = 0;
        ResultTable table = ResultListBuilder(*m_sql, DBAdapter::getInstance()).build(m_request, joinMask);
        ResultSorting::sortRows(table, {ResultSorting::keyColumn(table, QStringLiteral("Anreise")), 0, true});
        return static_cast<int>(table.rows.size());
    }

private:
    ResultListRequest m_request;
    QString m_statement;
};

std::unique_ptr<Agency> theAgency;

void bookingList(benchmark::State &state)
{
    measureRows(state, {PlainName, [] { theAgency->plain(); }}, ListName, [] { return theAgency->list(); });
}

} // namespace

BENCHMARK(bookingList)->Name(ListName)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    return runOnAgencyWithRatios(argc, argv, theAgency, {{PlainName, ListName, 1.5}});
}

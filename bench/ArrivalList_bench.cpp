// A month's mixed arrival and departure list with all 15 columns on the generated SQLite agency
// (500 rental objects, about 100,000 and about 1,000,000 bookings in booking-date order with
// persons, services, guest snapshots and invoices, with the indexes the program gives every SQLite
// database): the list
// builder (its statements, the cells, the sort by arrival) against what a hand-written program
// reads for the same cells through plain QSqlQuery, every column read by index as text: the
// objects, one statement for the bookings of all objects ordered by object and arrival, and one
// for the next arrival of every object in the quarter after the month.
#include "ReportAgency.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "reports/ArrivalList.h"
#include "reports/ResultSorting.h"

#include <iostream>

namespace {

const char *const PlainName = "PlainArrivalStatements";
const char *const ListName = "ArrivalList";

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        generate();
        m_request.from = QString::number(civilSecondsOf(QDate(2023, 7, 1)));
        m_request.to = QString::number(civilSecondsOf(QDate(2023, 7, 31)));
        m_request.bookingTypes = {true, true, true, true, true};
        for (int column = 0; column < 15; ++column)
            m_request.checkedColumns << column;
        std::cout << "bookings: " << plainBookingCount() << ", rows: " << list() << "\n";
    }

    // The objects, the bookings of all objects arriving or departing in the month, read from
    // around it through the index of starts (bounded by the longest stay), and each object's first
    // arrival in the quarter after the month, where every generated object has one.
    void plain()
    {
        benchmark::DoNotOptimize(plainRows(QStringLiteral("SELECT rentobject_id,company_id,name FROM ro")));
        const QString &f = m_request.from;
        const QString &t = m_request.to;
        const qint64 longest =
            plainRows(QStringLiteral("SELECT MAX(end_date - start_date) FROM a")).value(0).toLongLong();
        benchmark::DoNotOptimize(plainRows(
            QStringLiteral(
                "SELECT a.rentobject,a.company_id,a.type_val,a.assignment_id,a.start_date,a.end_date,a.cure_charge_val,"
                "a.extra_charges_val,a.information,a.description,a.persons_val,a.guest_data,a.services,ro.name,"
                "ro.environment,ai.rem_amount FROM a LEFT JOIN ro ON a.rentobject = ro.rentobject_id LEFT JOIN ai ON "
                "a.invoice_id = ai.invoice_id WHERE (a.start_date >= %1 AND a.start_date <= %2 OR a.end_date >= %1 "
                "AND a.end_date <= %2) AND a.start_date >= %3 AND a.start_date <= %2 ORDER BY a.rentobject, "
                "a.start_date")
                .arg(f, t)
                .arg(f.toLongLong() - longest)));
        benchmark::DoNotOptimize(plainRows(QStringLiteral("SELECT a.rentobject, MIN(a.start_date) FROM a WHERE "
                                                          "a.start_date >= %1 AND a.start_date < %2 GROUP BY "
                                                          "a.rentobject")
                                               .arg(t)
                                               .arg(t.toLongLong() + 92 * SecondsPerDay)));
    }

    int list()
    {
        ArrivalList built = ArrivalListBuilder(*m_sql, DBAdapter::getInstance()).build(m_request);
        ResultSorting::sortRows(built.table,
                                {ResultSorting::keyColumn(built.table, QStringLiteral("Anreise")), 0, true});
        return static_cast<int>(built.table.rows.size());
    }

private:
    ArrivalListRequest m_request;
};

AgencyVariants<Agency> theAgencies;

void arrivalList(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    measureRows(state, {PlainName, [&agency] { agency.plain(); }}, ListName, [&agency] { return agency.list(); });
}

} // namespace

int main(int argc, char **argv)
{
    return runListBenchmark(argc, argv, theAgencies, ListName, PlainName, arrivalList, {BookingOrder::BookingDate});
}

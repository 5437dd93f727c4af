// A month's mixed arrival and departure list with all 15 columns on the generated SQLite agency
// (500 rental objects, about 100,000 bookings over five years with persons, services, guest
// snapshots and invoices; the program's SQLite schema has no indexes): the list builder (one
// booking query and one next-arrival query per rental object, the cells, the sort by arrival)
// against the same per-object statements without ORDER BY through plain QSqlQuery, every column
// read as text.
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
    Agency()
    {
        generate(shape());
        m_request.from = QString::number(civilSecondsOf(QDate(2023, 7, 1)));
        m_request.to = QString::number(civilSecondsOf(QDate(2023, 7, 31)));
        m_request.bookingTypes = {true, true, true, true, true};
        for (int column = 0; column < 15; ++column)
            m_request.checkedColumns << column;
        QSqlQuery objects(m_plain);
        objects.exec(QStringLiteral("SELECT rentobject_id FROM ro"));
        while (objects.next())
            m_objects << objects.value(0).toLongLong();
        std::cout << "rental objects: " << m_objects.size() << ", rows: " << list() << "\n";
    }

    // The list's statements without ORDER BY: the objects, then per object its bookings and,
    // with rows, its next arrival.
    void plain()
    {
        benchmark::DoNotOptimize(plainRows(QStringLiteral("SELECT rentobject_id,company_id,name FROM ro")));
        const QString fields = QStringLiteral(
            "a.company_id,a.type_val,a.assignment_id,a.start_date,a.end_date,a.cure_charge_val,a.extra_charges_val,"
            "a.information,a.description,a.persons_val,a.guest_data,a.services,ro.name,ro.environment,ai.rem_amount");
        const QString &f = m_request.from;
        const QString &t = m_request.to;
        for (const qint64 object : m_objects) {
            const QString r = QString::number(object);
            const QStringList texts =
                plainRows(QStringLiteral("SELECT ") + fields +
                          QStringLiteral(" FROM a LEFT JOIN ro ON a.rentobject = ro.rentobject_id LEFT JOIN ai ON "
                                         "a.invoice_id = ai.invoice_id  WHERE (a.start_date >= %1 AND a.start_date <= "
                                         "%2 OR a.end_date >= %1 AND a.end_date <= %2) AND (a.rentobject = %3)")
                              .arg(f, t, r));
            benchmark::DoNotOptimize(texts);
            if (texts.isEmpty())
                continue;
            QSqlQuery next(m_plain);
            next.setForwardOnly(true);
            next.exec(QStringLiteral("SELECT a.start_date FROM a LEFT JOIN ro ON a.rentobject = ro.rentobject_id "
                                     "WHERE (a.start_date >= %1) AND a.rentobject = %2")
                          .arg(t, r));
            if (next.next())
                benchmark::DoNotOptimize(next.value(0).toString());
        }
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
    QList<qint64> m_objects;
};

std::unique_ptr<Agency> theAgency;

void plainStatements(benchmark::State &state)
{
    for (auto _ : state)
        theAgency->plain();
}

void arrivalList(benchmark::State &state)
{
    measureRows(state, [] { return theAgency->list(); });
}

} // namespace

BENCHMARK(plainStatements)->Name(PlainName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(arrivalList)->Name(ListName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    return runOnAgencyWithRatios(argc, argv, theAgency, {{PlainName, ListName, 2.0}});
}

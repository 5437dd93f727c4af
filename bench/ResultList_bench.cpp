// A full-year booking list with all 19 columns on a generated SQLite agency (500 rental objects,
// about 100,000 bookings over five years with persons, services, a guest snapshot per booking and
// invoices), timed as the user waits for it: from the search to the filled view (the list
// builder's statement, cells and sums, the sort by arrival and the view filled once). Against it,
// in turns: plain QSqlQuery reading the same rows as text into the same kind of view by hand, and
// the floor, the same statement read through SQLite's C API.
#include "FloorRows.h"
#include "ReportAgency.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "reports/ResultListBuilder.h"
#include "reports/ResultListView.h"
#include "reports/ResultSorting.h"

#include <QApplication>
#include <iostream>

namespace {

const char *const PlainName = "PlainBookingListIntoView";
const char *const FloorName = "FloorBookingListSelect";
const char *const ListName = "BookingList";
constexpr qint8 BookingListType = 2;

class Agency : public ReportAgency {
public:
    Agency()
    {
        AgencyShape snapshots = shape();
        snapshots.snapshotPerBooking = true;
        generate(snapshots);
        m_floor = std::make_unique<FloorConnection>(databaseFile());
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

    // A new list view for every search, as the report form opens one per result.
    void newView() { m_view = std::make_unique<TResultListView>(); }

    void plain()
    {
        QSqlQuery query(m_plain);
        query.setForwardOnly(true);
        query.exec(m_statement);
        const int columns = query.record().count();
        QList<QTreeWidgetItem *> items;
        while (query.next()) {
            QStringList texts;
            for (int column = 0; column < columns; ++column)
                texts << query.value(column).toString();
            items << new QTreeWidgetItem(texts);
        }
        m_view->setColumnCount(columns);
        m_view->addTopLevelItems(items);
    }

    void floor() { benchmark::DoNotOptimize(m_floor->rows(m_statement)); }

    int list()
    {
        quint16 joinMask = 0;
        ResultTable table = ResultListBuilder(*m_sql, DBAdapter::getInstance()).build(m_request, joinMask);
        ResultSorting::sortRows(table, {ResultSorting::keyColumn(table, QStringLiteral("Anreise")), 0, true});
        m_view->showTable(std::move(table));
        return m_view->topLevelItemCount();
    }

private:
    ResultListRequest m_request;
    QString m_statement;
    std::unique_ptr<FloorConnection> m_floor;
    std::unique_ptr<TResultListView> m_view;
};

std::unique_ptr<Agency> theAgency;

void bookingList(benchmark::State &state)
{
    int rows = 0;
    const auto newView = [] { theAgency->newView(); };
    measureInTurns(state, {ListName, [&rows] { rows = theAgency->list(); }, newView},
                   {{PlainName, [] { theAgency->plain(); }, newView}, {FloorName, [] { theAgency->floor(); }}});
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(bookingList)->Name(ListName)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    return runOnAgencyWithRatios<Agency, QApplication>(argc, argv, theAgency,
                                                       {{PlainName, ListName, 1.5}, {FloorName, ListName, 0}});
}

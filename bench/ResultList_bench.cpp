// A full-year booking list with all 19 columns on a generated agency (SQLite or the server
// BRELVO_BENCH_ENGINE chooses; 500 rental objects, about 100,000 and about 1,000,000 bookings
// with persons, services, a guest snapshot per booking and invoices, in booking-date order and in
// object order), timed as the user waits for it: from the search to the filled view (the list
// builder's statement, cells and sums, the sort by arrival and the view filled once), its
// connection tracing its statements as the main window's does. Against it, in turns: plain
// QSqlQuery reading the same rows as text into the same kind of view by hand, and the floor, the
// same statement read through the engine's own C client (SQLite's C API, libmariadb,
// libfbclient) keeping each value by its type, texts inline, and sorted by arrival. The list at 1M against at
// 100k in turns, in each order. Before the benchmarks, fresh processes of this benchmark in turns
// on the 100k agency: three each time their first list against the lists that follow it at once in
// the same process (a process's first list is a single run, and the machine's pace, which swings
// between minutes, is then the same for both), and three each time the floor's own first read. Each
// fresh process has done the same before its first read: opened the agency's database on both
// connections (the file's pages are in the system's cache, as a server holds the agency's pages that
// other workstations keep there), counted its bookings and built the list's statement text (which
// loads the data dictionary, as the chart's start does); not the chart's start itself, which would
// cost more than what it measures to reproduce.
#include "EngineFloor.h"
#include "ReportAgency.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "reports/ResultListBuilder.h"
#include "reports/ResultListView.h"
#include "reports/ResultSorting.h"

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <iostream>
#include <optional>

namespace {

const char *const PlainName = "PlainBookingListIntoView";
const char *const FloorName = "FloorBookingListSelect";
const char *const ListName = "BookingList";
constexpr qint8 BookingListType = 2;

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        generate();
        // The list's connection traces its statements into sqldebug.log, as the main window's does.
        m_sql->SetSQLMonActive(true);
        m_floor = floorFor(m_database);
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
        m_floorStatement = m_statement.toStdString();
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

    // Read and sorted by the arrival, as the list is.
    void floor() { benchmark::DoNotOptimize(m_floor->sortedRows(m_floorStatement, "start_date")); }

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
    std::string m_floorStatement;
    std::unique_ptr<FloorReader> m_floor;
    std::unique_ptr<TResultListView> m_view;
};

AgencyVariants<Agency> theAgencies;
const AgencyVariant FirstListVariant{};

void bookingList(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    int rows = 0;
    const auto newView = [&agency] { agency.newView(); };
    measureInTurns(state, {ListName, [&] { rows = agency.list(); }, newView},
                   {{PlainName, [&agency] { agency.plain(); }, newView}, {FloorName, [&agency] { agency.floor(); }}});
    state.counters["rows"] = rows;
}

PairedSide listSide(Agency &agency)
{
    return {ListName, [&agency] { agency.list(); }, [&agency] { agency.newView(); }};
}

const char *const FirstListOption = "--first-list";
const char *const FirstFloorOption = "--first-floor-read";
const QString FirstListLine = QStringLiteral("first-list ");
const QString FirstFloorLine = QStringLiteral("first-floor-read ");
constexpr int FirstListProcesses = 3;
constexpr int ListsAfterTheFirst = 9;

// The milliseconds of one list of the agency in a new view.
double listMilliseconds(Agency &agency)
{
    agency.newView();
    const double start = sideSeconds();
    agency.list();
    return (sideSeconds() - start) * 1e3;
}

// Run as a process of its own: prints the milliseconds of the process's first list and the median
// of the lists right after it (the first two of those are still slower than the rest).
int printFirstAndSteadyList()
{
    Agency &agency = theAgencies.of(FirstListVariant);
    const double first = listMilliseconds(agency);
    std::vector<double> after;
    for (int list = 0; list < ListsAfterTheFirst; ++list)
        after.push_back(listMilliseconds(agency));
    std::cout << FirstListLine.toStdString() << first << " " << medianOf(after) << std::endl;
    theAgencies.clear();
    return 0;
}

// Run as a process of its own: prints the milliseconds of the floor's first read of the list's
// rows, after the same preparation as the process that times the first list.
int printFirstFloorRead()
{
    Agency &agency = theAgencies.of(FirstListVariant);
    const double start = sideSeconds();
    agency.floor();
    std::cout << FirstFloorLine.toStdString() << (sideSeconds() - start) * 1e3 << std::endl;
    theAgencies.clear();
    return 0;
}

// The figures a fresh process of this benchmark prints on its line after the option; nothing where
// it failed.
std::optional<QStringList> figuresOfAProcess(const char *option, const QString &lineStart, qsizetype count)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option)});
    process.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const QString &line : output.split(u'\n')) {
        if (!line.startsWith(lineStart))
            continue;
        const QStringList figures = line.mid(lineStart.size()).split(u' ');
        if (figures.size() == count)
            return figures;
    }
    std::cout << "a fresh process (" << option << ") failed:\n" << output.toStdString() << "\n";
    return std::nullopt;
}

struct FirstReads {
    std::vector<double> firsts;
    std::vector<double> steadies;
    std::vector<double> floors;
    std::vector<double> toSteady;
    std::vector<double> toFloor;
};

void printMedianRatio(const char *label, const std::vector<double> &ratios)
{
    if (ratios.empty())
        return;
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::cout << label << ": " << medianOf(ratios) << " (median of " << ratios.size() << " processes; each " << *low
              << " to " << *high << ") (aim: at most 2)\n";
}

// A fresh process's first list against the lists right after it and, in a fresh process of its
// own run in turn with it, against the floor's first read.
void printFirstListRatio()
{
    FirstReads reads;
    for (int run = 0; run < FirstListProcesses; ++run) {
        const std::optional<QStringList> list = figuresOfAProcess(FirstListOption, FirstListLine, 2);
        const std::optional<QStringList> floor = figuresOfAProcess(FirstFloorOption, FirstFloorLine, 1);
        if (!list || (*list)[1].toDouble() <= 0)
            continue;
        const double first = (*list)[0].toDouble();
        reads.firsts.push_back(first);
        reads.steadies.push_back((*list)[1].toDouble());
        reads.toSteady.push_back(first / reads.steadies.back());
        if (floor && (*floor)[0].toDouble() > 0) {
            reads.floors.push_back((*floor)[0].toDouble());
            reads.toFloor.push_back(first / reads.floors.back());
        }
    }
    if (reads.firsts.empty())
        return;
    std::cout << "first list of a process on " << FirstListVariant.name() << ": " << medianOf(reads.firsts)
              << " ms; steady state right after it: " << medianOf(reads.steadies)
              << " ms; the floor's first read in a fresh process: " << medianOf(reads.floors) << " ms (medians of "
              << reads.firsts.size() << " processes), " << sideClock() << "\n";
    printMedianRatio("first list / steady state", reads.toSteady);
    printMedianRatio("first list / the floor's first read", reads.toFloor);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], FirstListOption) == 0)
        return printFirstAndSteadyList();
    if (argc > 1 && qstrcmp(argv[1], FirstFloorOption) == 0)
        return printFirstFloorRead();
    registerPerVariant(ListName, bookingList, bookingDateAndObjectVariants(), 3.0);
    const std::vector<VariantPair> pairs = growthPairs({BookingOrder::BookingDate, BookingOrder::Object});
    for (const VariantPair &pair : pairs)
        registerPairInTurns<Agency>(ListName, theAgencies, pair, listSide, 3.0);
    printFirstListRatio();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // On a server the floor reads what a user's own program would: the list may take twice its time.
    const double floorAim = BenchEngine::onServer() ? 2.0 : 2.5;
    printVariantRatios(reporter, ListName, bookingDateAndObjectVariants(),
                       {{PlainName, ListName, 1.5}, {FloorName, ListName, floorAim}});
    printPairRatios(reporter, ListName, pairs, 1.2);
    benchmark::Shutdown();
    theAgencies.clear();
    return 0;
}

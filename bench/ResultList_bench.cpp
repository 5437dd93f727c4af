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
// between minutes, is then the same for both), and three each time the floor's own first read.
// Each fresh process first does what the program's start does before a user's first search: it
// opens the agency's database on both connections (the file's pages are in the system's cache, as
// a server holds the agency's pages that other workstations keep there), counts its bookings and
// builds the list's statement text (which loads the data dictionary). Then the list's process loads
// and draws the chart as the start shows it, through the chart's own load on the list's connection
// (ChartAtStart), and the floor's process reads the rows of the statements that load ran through
// its own connection, so that both sides have read the chart's rows before their first read. Each
// also tells the pages its reads touched for the first time (minor page faults): fresh memory and
// SQLite's page cache, which a process pays for once.
#include "ChartAtStart.h"
#include "EngineFloor.h"
#include "ReportAgency.h"
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "reports/ResultListBuilder.h"
#include "reports/ResultListView.h"
#include "reports/ResultSorting.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>
#include <optional>
#include <sys/resource.h>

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

    // The chart as the program's start shows it, loaded on the list's connection; its load's
    // statements.
    QStringList startChart(ChartAtStart &chart)
    {
        return chart.load(*m_sql, holdsTable(DBAdapter::getInstance().getTableName(DBTables::PA)));
    }

    // The rental objects' names in the order of their ids, as the chart's main group lists them.
    QStringList objectNames()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QSqlQuery query(m_plain);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME")),
                            dictionary.getTableName(DBTables::RO),
                            dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"))));
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    }

    // The floor's own read of the rows of the chart's statements.
    void floorReadChart(const QStringList &statements)
    {
        for (const QString &statement : statements)
            benchmark::DoNotOptimize(m_floor->rows(statement.toStdString()));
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
    bool holdsTable(const QString &table) const
    {
        const QStringList tables = m_plain.tables();
        return std::any_of(tables.begin(), tables.end(),
                           [&table](const QString &name) { return name.compare(table, Qt::CaseInsensitive) == 0; });
    }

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

// The pages of memory the process has touched for the first time so far (its minor page faults):
// fresh memory, SQLite's page cache among it, is paid for once, at its first use.
long firstTouchedPages()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One read timed: its milliseconds and the pages it touched first.
struct TimedRead {
    double milliseconds = 0;
    long firstTouched = 0;
};

template <typename Read> TimedRead timed(const Read &read)
{
    const long pages = firstTouchedPages();
    const double start = sideSeconds();
    read();
    return {(sideSeconds() - start) * 1e3, firstTouchedPages() - pages};
}

// One list of the agency in a new view.
TimedRead timedList(Agency &agency)
{
    agency.newView();
    return timed([&agency] { agency.list(); });
}

// The chart's statements, handed from the list's process to the floor's through a file.
void writeStatements(const QString &file, const QStringList &statements)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QDataStream stream(&out);
    stream << statements;
}

QStringList readStatements(const QString &file)
{
    QFile in(file);
    QStringList statements;
    if (in.open(QIODevice::ReadOnly)) {
        QDataStream stream(&in);
        stream >> statements;
    }
    return statements;
}

// Run as a process of its own after the chart's start: prints the milliseconds of the process's
// first list and the median of the lists right after it (the first two of those are still slower
// than the rest); keeps the chart's statements in the file for the floor's process.
int printFirstAndSteadyList(const QString &statementsFile)
{
    Agency &agency = theAgencies.of(FirstListVariant);
    ChartAtStart chart(agency.objectNames());
    const QStringList statements = agency.startChart(chart);
    const TimedRead first = timedList(agency);
    std::vector<double> after;
    std::vector<double> pagesAfter;
    for (int list = 0; list < ListsAfterTheFirst; ++list) {
        const TimedRead read = timedList(agency);
        after.push_back(read.milliseconds);
        pagesAfter.push_back(static_cast<double>(read.firstTouched));
    }
    writeStatements(statementsFile, statements);
    std::cout << FirstListLine.toStdString() << first.milliseconds << " " << medianOf(after) << " "
              << chart.loadedBookings() << " " << first.firstTouched << " " << medianOf(pagesAfter) << std::endl;
    theAgencies.clear();
    return 0;
}

// Run as a process of its own: prints the milliseconds of the floor's first read of the list's
// rows, after the same preparation as the process that times the first list, its own read of the
// chart's rows in place of the chart's start.
int printFirstFloorRead(const QString &statementsFile)
{
    Agency &agency = theAgencies.of(FirstListVariant);
    const QStringList statements = readStatements(statementsFile);
    if (statements.isEmpty())
        return 1;
    agency.floorReadChart(statements);
    const TimedRead first = timed([&agency] { agency.floor(); });
    std::cout << FirstFloorLine.toStdString() << first.milliseconds << " " << first.firstTouched << std::endl;
    theAgencies.clear();
    return 0;
}

// The figures a fresh process of this benchmark prints on its line after the option; nothing where
// it failed.
std::optional<QStringList> figuresOfAProcess(const char *option, const QString &statementsFile,
                                             const QString &lineStart, qsizetype count)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), statementsFile});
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
    // The pages each touched first.
    std::vector<double> firstPages;
    std::vector<double> steadyPages;
    std::vector<double> floorPages;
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
    QTemporaryDir folder;
    const QString statementsFile = folder.filePath(QStringLiteral("chart-statements"));
    int chartBookings = 0;
    for (int run = 0; run < FirstListProcesses; ++run) {
        const std::optional<QStringList> list = figuresOfAProcess(FirstListOption, statementsFile, FirstListLine, 5);
        const std::optional<QStringList> floor = figuresOfAProcess(FirstFloorOption, statementsFile, FirstFloorLine, 2);
        if (!list || (*list)[1].toDouble() <= 0)
            continue;
        const double first = (*list)[0].toDouble();
        chartBookings = (*list)[2].toInt();
        reads.firsts.push_back(first);
        reads.steadies.push_back((*list)[1].toDouble());
        reads.toSteady.push_back(first / reads.steadies.back());
        reads.firstPages.push_back((*list)[3].toDouble());
        reads.steadyPages.push_back((*list)[4].toDouble());
        if (floor && (*floor)[0].toDouble() > 0) {
            reads.floors.push_back((*floor)[0].toDouble());
            reads.floorPages.push_back((*floor)[1].toDouble());
            reads.toFloor.push_back(first / reads.floors.back());
        }
    }
    if (reads.firsts.empty())
        return;
    std::cout << "first list of a process on " << FirstListVariant.name() << " after the chart's start ("
              << chartBookings << " bookings loaded): " << medianOf(reads.firsts)
              << " ms; steady state right after it: " << medianOf(reads.steadies)
              << " ms; the floor's first read in a fresh process: " << medianOf(reads.floors) << " ms (medians of "
              << reads.firsts.size() << " processes), " << sideClock() << "\n";
    std::cout << "pages touched for the first time (minor page faults): by the first list "
              << medianOf(reads.firstPages) << ", by each list after it " << medianOf(reads.steadyPages)
              << ", by the floor's first read " << medianOf(reads.floorPages) << "\n";
    printMedianRatio("first list / steady state", reads.toSteady);
    printMedianRatio("first list / the floor's first read", reads.toFloor);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], FirstListOption) == 0)
        return printFirstAndSteadyList(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && qstrcmp(argv[1], FirstFloorOption) == 0)
        return printFirstFloorRead(QString::fromLocal8Bit(argv[2]));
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

// The program's start-up as the user waits for it, on a generated SQLite agency (500 rental
// objects, about 100,000 and about 1,000,000 bookings in booking-date order) opened through a
// connection entry as the program's own database: a process of the program's start
// (StartUpToChart: the splash, the real main window with its whole start-up and its own chart),
// timed from its exec until its chart is painted, on the display QT_QPA_PLATFORM and DISPLAY name
// (scripts/bench.sh runs it under Xvfb). The agency has a real history's VAT rates, shared invoice
// numbers and imported bookings (AgencyHistory.h), every fourth booking invoiced, so that the
// start's checks read every booking they would in an agency's database. The first start after
// the upgrade on a database as the earlier version left it (its schema version, without the
// bookings' passengers and the invoices' print marks, and without any index of the index step:
// the version step asked for and run, every index built, every check of the bookings still to
// run), and later starts on the same database. Wall-clock
// time: the start waits on the database file and on the window system, and the user waits for
// both. A start that writes dialogs or other messages has them printed.
#include "AgencyHistory.h"
#include "BenchRatio.h"
#include "ReportAgency.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "db/KxDataSet.h"
#include "main/StartUpEnvironment.h"
#include "main/StartUpHarness.h"
#include "support/MiniTables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>
#include <sqlite3.h>
#include <utility>

namespace {

const char *const StartUpName = "StartUp";
const char *const FirstStartName = "FirstStartAfterUpgrade";
const char *const LaterStartName = "LaterStart";
constexpr int WaitLimitMs = 120000;
// The schema version of the program's earlier version.
const QString LastVersion = QStringLiteral("1.0.8.3");

// The report benchmarks' agency of the variant, generated where none is kept yet.
class KeptReportAgency : public ReportAgency {
public:
    explicit KeptReportAgency(AgencyVariant variant) : ReportAgency(variant) { generate(); }
    QString keptFile() const { return AgencyCache::fileOf(AgencyCache::shapeKey(shape())); }
};

// The names of a table's columns in the schema ("main" or an attached one).
QStringList columnsOf(sqlite3 *database, const QString &schema, const QString &table)
{
    QStringList columns;
    const QByteArray statement = QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table).toUtf8();
    sqlite3_stmt *query = nullptr;
    if (sqlite3_prepare_v2(database, statement.constData(), -1, &query, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(query) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, 1)));
    sqlite3_finalize(query);
    return columns;
}

// Copies the generated tables' rows from the file into the database file's tables of the same
// names, column by column name: the program's schema filled with the agency in seconds instead of
// generating it again. Returns the number of bookings copied.
int copyGeneratedTables(const QString &from, const QString &into)
{
    sqlite3 *database = nullptr;
    sqlite3_open(into.toUtf8().constData(), &database);
    const auto run = [database](const QString &statement) {
        sqlite3_exec(database, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    };
    run(QStringLiteral("ATTACH DATABASE '%1' AS kept").arg(from));
    run(QStringLiteral("BEGIN"));
    int bookings = 0;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::AI, DBTables::PC, DBTables::PCD, DBTables::SA}) {
        const QString name = dictionary.getTableName(table);
        const QStringList kept = columnsOf(database, QStringLiteral("kept"), name);
        QStringList columns;
        for (const QString &column : columnsOf(database, QStringLiteral("main"), name)) {
            if (kept.contains(column))
                columns << column;
        }
        const QString list = columns.join(u',');
        run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM kept.%1").arg(name, list));
        if (table == DBTables::AS)
            bookings = sqlite3_changes(database);
    }
    run(QStringLiteral("COMMIT"));
    run(QStringLiteral("DETACH DATABASE kept"));
    sqlite3_close(database);
    return bookings;
}

// The generated agency in a database the program made as a new one, with the VAT rates of a real
// history and a person type, so that it starts on it without a question; kept from run to run as
// a whole.
class StartUpAgency : public ReportAgency {
public:
    explicit StartUpAgency(AgencyVariant variant) : ReportAgency(variant) {}

    // Into the program's schema, with the indexes the program gives every database.
    void fill()
    {
        const int bookings = copyGeneratedTables(KeptReportAgency(m_variant).keptFile(), m_database.databaseName());
        m_sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        AgencyHistory::write(*m_sql, dictionary);
        SearchIndexes::createMissing(*m_sql, dictionary);
        GlTable::write(*m_sql, GlKeys::GlobalTax, AgencyHistory::vatRates());
        GlTable::write(
            *m_sql, GlKeys::TravelerGroup,
            miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}}));
        std::cout << m_variant.name() << ": bookings in the table: " << bookings << "\n";
        closeConnections();
        AgencyCache::keep(key(), m_database.databaseName());
    }

    // The kept database in place of the one started on; false when none is kept.
    bool restore()
    {
        closeConnections();
        return AgencyCache::restore(key(), m_database.databaseName());
    }

    // The kept database as the earlier version left it in place of the one started on, made from
    // the kept one the first time.
    void restoreLastVersion()
    {
        closeConnections();
        if (AgencyCache::restore(lastVersionKey(), m_database.databaseName()))
            return;
        AgencyCache::restore(key(), m_database.databaseName());
        makeLastVersion();
        AgencyCache::keep(lastVersionKey(), m_database.databaseName());
    }

    const TestDatabase &database() const { return m_database; }

private:
    QString key() const { return QStringLiteral("startup-history-") + AgencyCache::shapeKey(shape()); }
    QString lastVersionKey() const { return QStringLiteral("earlier-version-") + key(); }

    // The database as the earlier version left it: its version, no passengers column, no print
    // marks of the invoices, and none of the indexes the index step makes (on SQLite every index
    // of the program's), other indexes kept.
    void makeLastVersion()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QList<std::pair<QString, QString>> indexes;
        if (sql->Query(
                QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))) {
            KxDataSet &rows = sql->getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                indexes.append({rows.field(0).asString(), rows.field(1).asString()});
        }
        for (const auto &[name, statement] : indexes)
            sql->Execute(QStringLiteral("DROP INDEX ") + name);
        QStringList made;
        for (const SearchIndexes::Index &index : SearchIndexes::missing(*sql, dictionary))
            made << index.name.toLower();
        int dropped = 0;
        for (const auto &[name, statement] : indexes) {
            if (made.contains(name.toLower()))
                ++dropped;
            else
                sql->Execute(statement);
        }
        for (DBTable table : {DBTables::AS, DBTables::ASR})
            sql->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN passengers").arg(dictionary.getTableName(table)));
        sql->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN printed").arg(dictionary.getTableName(DBTables::AI)));
        GlTable::write(*sql, GlKeys::DBVersion, LastVersion);
        std::cout << m_variant.name() << ": the earlier version's database lacks " << dropped
                  << " indexes of the index step\n";
    }
};

// The program's folder with its connection entry on the agency.
class AgencyProgramFolder {
public:
    explicit AgencyProgramFolder(const TestDatabase &database)
    {
        m_harness.programChart = true;
        m_harness.programServices = true;
        registerProgramCommands(m_harness.registry);
        const QString entry = QStringLiteral("Agentur");
        m_harness.chooseConnection(entry);
        m_harness.writeConnectionEntry(entry, database);
    }

    // The first start on the empty database, which makes the program's schema, here in the
    // benchmark's process; true when it started with no other dialog than the notices of missing
    // basic data. The window is closed again.
    bool createSchema()
    {
        const bool made =
            m_harness.start().startUpOk() == 1 && m_harness.shownDialogs() == StartUpHarness::basicDataNotices();
        m_harness.mainForm.reset();
        m_harness.net.reset();
        return made;
    }

    QString path() const { return m_harness.folder.path(); }

private:
    StartUpHarness m_harness;
};

// One start of the program as a process in the folder: the milliseconds from its exec until it
// said its chart was painted, and what it wrote besides.
struct ProcessStart {
    bool painted = false;
    double milliseconds = 0;
    QString messages;
};

ProcessStart startProcess(const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRELVO_HOME"), folder);
    process.setProcessEnvironment(environment);
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/StartUpToChart"));
    ProcessStart start;
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    process.start();
    while (!output.contains("painted") && !output.contains("failed") && process.waitForReadyRead(WaitLimitMs))
        output += process.readAllStandardOutput();
    start.milliseconds = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
    start.painted = output.contains("painted");
    if (!process.waitForFinished(WaitLimitMs))
        process.kill();
    start.messages = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return start;
}

// An agency of one size, its folder and the program started on it.
class StartUpBench {
public:
    explicit StartUpBench(AgencyVariant variant) : m_agency(variant), m_folder(m_agency.database())
    {
        if (m_agency.restore())
            return;
        if (!m_folder.createSchema())
            std::cout << "the program did not make its schema as on a new database\n";
        m_agency.fill();
    }

    // The kept agency again, as the earlier version left it.
    void prepareFirstStart() { m_agency.restoreLastVersion(); }

    ProcessStart start() const { return startProcess(m_folder.path()); }

private:
    StartUpAgency m_agency;
    AgencyProgramFolder m_folder;
};

AgencyVariants<StartUpBench> theBenches;

// Times one start per iteration, each after the preparation.
void measureStarts(benchmark::State &state, StartUpBench &bench, const std::function<void()> &prepare)
{
    double total = 0;
    for (auto _ : state) {
        prepare();
        const ProcessStart start = bench.start();
        if (!start.messages.isEmpty())
            std::cout << "the start wrote: " << start.messages.toStdString() << "\n";
        if (!start.painted) {
            state.SkipWithError("the chart was not painted");
            break;
        }
        state.SetIterationTime(start.milliseconds * 1e-3);
        total += start.milliseconds;
    }
    state.counters[millisecondsCounter(StartUpName)] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void firstStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    measureStarts(state, bench, [&bench] { bench.prepareFirstStart(); });
}

void laterStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    // The start after the upgrade has built the indexes; the one timed comes after it.
    if (!bench.start().painted)
        state.SkipWithError("the chart was not painted");
    measureStarts(state, bench, [] {});
}

} // namespace

int main(int argc, char **argv)
{
    struct Starts {
        const char *name;
        void (*function)(benchmark::State &, const AgencyVariant &);
        int iterations;
    };
    // Each first start begins from the database as the last version left it; the later starts
    // follow a start that is not timed.
    const Starts starts[] = {{FirstStartName, firstStart, 2}, {LaterStartName, laterStart, 5}};
    for (const AgencyVariant &variant : bookingDateVariants()) {
        for (const Starts &start : starts)
            benchmark::RegisterBenchmark(variantName(start.name, variant).c_str(), start.function, variant)
                ->UseManualTime()
                ->Iterations(start.iterations)
                ->Unit(benchmark::kMillisecond);
    }
    return runOnVariants<StartUpBench, QApplication>(argc, argv, theBenches, [](const RatioReporter &reporter) {
        std::cout << "display: " << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("(default)")).toStdString()
                  << "\n";
        for (const AgencyVariant &variant : bookingDateVariants()) {
            const bool million = variant.size == AgencyVariant::Million;
            const std::string first = variantName(FirstStartName, variant);
            const std::string later = variantName(LaterStartName, variant);
            reporter.printMilliseconds(first.c_str(), StartUpName, million ? 2500 : 0);
            reporter.printMilliseconds(later.c_str(), StartUpName, million ? 500 : 0);
        }
    });
}

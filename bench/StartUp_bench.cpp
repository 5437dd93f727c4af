// The program's start-up as the user waits for it, on a generated agency (500 rental objects,
// about 100,000 and about 1,000,000 bookings in booking-date order) opened through a connection
// entry as the program's own database: a process of the program's start (StartUpToChart: the
// splash, the real main window with its whole start-up and its own chart), timed from its exec
// until its chart, with no window over it, has taken a click on a booking, on the display
// QT_QPA_PLATFORM and DISPLAY name (scripts/bench.sh runs it under Xvfb). Each start also tells
// when the indexes it builds beside the user's work were done, and the longest time its window
// could not have taken input meanwhile. The agency has a real history's VAT rates, shared invoice numbers and
// imported bookings (AgencyHistory.h), every fourth booking invoiced, so that the start's checks
// read every booking they would in an agency's database, and its bookings' payments (each booking
// proper paid, an invoiced one also on its invoice), which the chart reads with its bookings.
// On SQLite: the first start after the upgrade on a database as the earlier version left it (its
// schema version, without the bookings' passengers and the invoices' print marks, and without any
// index of the index step: the version step asked for and run, every index built, every check of
// the bookings still to run), and later starts on the same database.
// On the server BRELVO_BENCH_ENGINE chooses: the first start after the upgrade and later starts on
// the report benchmarks' kept agency (brelvo_bench_<key>), used in place as a real agency's
// database. For the first start it is taken back to the earlier version in place (its version,
// without any index this version's index step makes, the recalculation for 1.0.9.0 and the check
// of VAT rates not run), which the start makes whole again; its question of the recalculation,
// before the chart, is answered Nein as by the user who starts to work (Ja recalculates every
// booking and ends the program), and the check of VAT rates waits for that recalculation. On
// MariaDB the 1M agency's start also widens its bookings' integer columns to 64 bits, once per
// run, after they were narrowed to the earlier version's 32. What the
// program needs beyond the generated tables (its other tables, still empty, its version and the
// settings the SQLite agency holds) is added once and left; the start changes nothing there that
// the next one would find otherwise. The start at 1M is printed against SQLite's of the last
// SQLite run in the same build folder (bench-logs/sqlite), as the aim compares them on one machine.
// Wall-clock time: the start waits on the database and on the window system, and the user waits
// for both. A start that writes dialogs or other messages has them printed.
#include "AgencyHistory.h"
#include "BenchRatio.h"
#include "ReportAgency.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "db/IndexedColumns.h"
#include "db/KxDataSet.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "main/DBVersion.h"
#include "main/StartUpEnvironment.h"
#include "main/StartUpHarness.h"
#include "support/MiniTables.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>
#include <sqlite3.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const char *const StartUpName = "StartUp";
const char *const FirstStartName = "FirstStartAfterUpgrade";
const char *const LaterStartName = "LaterStart";
const char *const WideningStartName = "WideningStart";
// A Firebird agency of 1M builds its indexes before its chart for minutes.
constexpr int WaitLimitMs = 600000;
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
        payBookingsProperOnce();
        writeBasicData();
        std::cout << m_variant.name() << ": bookings in the table: " << bookings << "\n";
        closeConnections();
        AgencyCache::keep(key(), m_database.databaseName());
    }

    // The server's kept agency made the program's database in place: the tables the generation
    // left out, empty, the history once, the version and the basic data. Each is left as it is
    // where an earlier run made it, so the indexes other benchmarks measure stay untouched.
    void completeOnServer()
    {
        generate();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        createMissingTables(dictionary);
        if (!holdsHistory(dictionary)) {
            std::cout << m_variant.name() << ": writing the agency's history\n";
            AgencyHistory::write(*m_sql, dictionary);
        }
        payBookingsProperOnce();
        // The settings the SQLite agency's later starts find: those of a database the program
        // made, whose first start found no booking of another rate yet and so checks them no more.
        GlTable::write(*m_sql, GlKeys::DBVersion, CurrentDBVersion);
        GlTable::write(*m_sql, GlKeys::RecalculationFor1090Done, QStringLiteral("1"));
        GlTable::write(*m_sql, GlKeys::NoWrongNet19Check, QStringLiteral("1"));
        writeBasicData();
        closeConnections();
    }

    // On a server: the kept agency as the earlier version left it, in place: its version, none
    // of the indexes this version's index step makes (every one the step holds on a column of the
    // program's tables, and those of the expressions it adds), and neither the recalculation for
    // 1.0.9.0 nor the check of VAT rates run yet. The start after it does all of that again.
    void takeBackToLastVersionOnServer()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        int dropped = 0;
        const auto drop = [&](const QStringList &statements) {
            for (const QString &statement : statements)
                dropped += sql->Execute(statement) ? 1 : 0;
        };
        for (DBTable table = 0; table < DBTables::Count; ++table) {
            const QString name = dictionary.getTableName(table);
            for (const auto &[key, field] : dictionary.getTableFields(table))
                drop(SearchIndexes::releasing(*sql, dictionary, name, field.column));
        }
        const QStringList held = indexNames(*sql);
        const QString bookings = dictionary.getTableName(DBTables::AS);
        const QString invoices = dictionary.getTableName(DBTables::OI);
        const QList<std::tuple<QString, QString, bool>> expressions{
            {bookings, QStringLiteral("_stay_length"), true},
            {bookings, QStringLiteral("_other_rate_arrival"), true},
            {bookings, QStringLiteral("_imported_invoice"), true},
            {bookings, QStringLiteral("_company_id"), true},
            {invoices, QStringLiteral("_company_id"), true}};
        for (const auto &[table, suffix, ofExpression] : expressions) {
            const QString index = table + suffix;
            if (held.contains(index.toLower()))
                drop(sql->dialect().dropIndexStatements(index, table, ofExpression));
        }
        GlTable::write(*sql, GlKeys::DBVersion, LastVersion);
        GlTable::write(*sql, GlKeys::RecalculationFor1090Done, QString());
        GlTable::write(*sql, GlKeys::NoWrongNet19Check, QString());
        std::cout << m_variant.name() << ": the earlier version's database: " << dropped
                  << " statements took back the index step's indexes; the recalculation for 1.0.9.0 and the check of "
                     "VAT rates are still to run\n";
    }

    // On a server: the checks that run once at the first start after the upgrade done, as the
    // program keeps them after it.
    void markOnceChecksRunOnServer()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        GlTable::write(*sql, GlKeys::RecalculationFor1090Done, QStringLiteral("1"));
        GlTable::write(*sql, GlKeys::NoWrongNet19Check, QStringLiteral("1"));
    }

    // On MariaDB: the bookings' integer columns stored in 32 bits, as the earlier version made
    // them, so that the next start widens them.
    void narrowBookingIntegers()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QList<DBField> wide;
        for (const auto &[key, field] : dictionary.getTableFields(DBTables::AS)) {
            if (field.isWideInteger())
                wide << field;
        }
        QElapsedTimer timer;
        timer.start();
        const ServerAnswerLimit::LongWork narrowing;
        sql->Execute(sql->dialect()
                         .changeColumnTypesStatement(dictionary.getTableName(DBTables::AS), wide)
                         .replace(QStringLiteral("bigint"), QStringLiteral("int"), Qt::CaseInsensitive));
        std::cout << m_variant.name() << ": the bookings' " << wide.size() << " integer columns narrowed in "
                  << timer.elapsed() << " ms\n";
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
    QString key() const { return QStringLiteral("startup-paid-history-") + AgencyCache::shapeKey(shape()); }

    // The VAT rates of the history and a person type, so that the program starts without a
    // question.
    void writeBasicData()
    {
        GlTable::write(*m_sql, GlKeys::GlobalTax, AgencyHistory::vatRates());
        GlTable::write(
            *m_sql, GlKeys::TravelerGroup,
            miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}}));
    }

    // Every table of the program the database lacks, with the indexes of the program's script.
    void createMissingTables(const DBAdapter &dictionary)
    {
        QStringList present;
        if (m_sql->Query(m_sql->dialect().tableNamesQuery())) {
            KxDataSet &rows = m_sql->getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                present << rows.field(0).asString().trimmed().toLower();
        }
        for (DBTable table = 0; table < DBTables::Count; ++table) {
            const QString name = dictionary.getTableName(table);
            if (present.contains(name.toLower()))
                continue;
            m_sql->Execute(dictionary.getCreateTableScript(table, m_sql->dialect()).trimmed());
            for (const IndexedColumn &index : IndexedColumns) {
                if (index.table == table)
                    m_sql->Execute(m_sql->dialect().indexStatement(
                        name, dictionary.getFieldName(table, QString::fromLatin1(index.key))));
            }
            std::cout << m_variant.name() << ": made the table " << name.toStdString() << "\n";
        }
    }

    // The history moves every tenth invoice number from 2007 on off a multiple of 40: where none
    // is left there, it was written (on Firebird a second write would leave a version of every
    // booking behind).
    bool holdsHistory(const DBAdapter &dictionary)
    {
        const auto column = [&dictionary](const char *key) {
            return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
        };
        const QString invoice = column("INVOICE_ID");
        const QString multiple = m_sql->GetConnectionType() == QStringLiteral("Firebird")
                                     ? QStringLiteral("MOD(%1, 40) = 0").arg(invoice)
                                     : QStringLiteral("%1 % 40 = 0").arg(invoice);
        const QString statement =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 > 0 AND %3 AND %4 >= %5")
                .arg(dictionary.getTableName(DBTables::AS), invoice, multiple, column("START_DATE"))
                .arg(VatCorrection2007::FirstDay);
        return m_sql->Query(statement) && m_sql->getDataSet().field(0).asLargeInt() == 0;
    }
    // The names of the database's indexes, in lower case.
    static QStringList indexNames(KxSQL &sql)
    {
        QStringList names;
        if (sql.Query(sql.dialect().indexNamesQuery())) {
            KxDataSet &rows = sql.getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                names << rows.field(0).asString().trimmed().toLower();
        }
        return names;
    }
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

// One start of the program as a process in the folder: the milliseconds from its exec until its
// chart took a click and until its build beside ended, the longest time its window could not have
// taken input in between, and what it wrote besides.
struct ProcessStart {
    bool clicked = false;
    bool built = false;
    double toClick = 0;
    double toBuilt = 0;
    double longestWait = 0;
    QString failure;
    QString messages;
};

// Reads the process's lines as they come, each timed from the exec, until it has ended its build
// or failed.
ProcessStart startProcess(const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRELVO_HOME"), folder);
    process.setProcessEnvironment(environment);
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/StartUpToChart"));
    ProcessStart start;
    QElapsedTimer timer;
    timer.start();
    process.start();
    const QRegularExpression longestWait(QStringLiteral("longest wait meanwhile: ([0-9]+) ms"));
    while (!start.built && start.failure.isEmpty()) {
        if (!process.canReadLine() && !process.waitForReadyRead(WaitLimitMs)) {
            start.failure = QStringLiteral("no answer within %1 s").arg(WaitLimitMs / 1000);
            break;
        }
        const double now = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line == QLatin1String("clicked")) {
                start.clicked = true;
                start.toClick = now;
            } else if (line.startsWith(QLatin1String("built"))) {
                start.built = true;
                start.toBuilt = now;
                start.longestWait = longestWait.match(line).captured(1).toDouble();
            } else if (line.startsWith(QLatin1String("failed"))) {
                start.failure = line;
            }
        }
    }
    if (!process.waitForFinished(WaitLimitMs)) {
        process.kill();
        process.waitForFinished();
    }
    start.messages = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return start;
}

// An agency of one size, its folder and the program started on it.
class StartUpBench {
public:
    explicit StartUpBench(AgencyVariant variant) : m_agency(variant), m_folder(m_agency.database())
    {
        if (BenchEngine::onServer()) {
            m_agency.completeOnServer();
            return;
        }
        if (m_agency.restore())
            return;
        if (!m_folder.createSchema())
            std::cout << "the program did not make its schema as on a new database\n";
        m_agency.fill();
    }

    // The kept agency again, as the earlier version left it.
    void prepareFirstStart()
    {
        if (BenchEngine::onServer())
            m_agency.takeBackToLastVersionOnServer();
        else
            m_agency.restoreLastVersion();
    }
    // The agency as its first start after the upgrade left it, where the start's checks that run
    // once found bookings to show the user and so kept their flags unset.
    void prepareLaterStarts()
    {
        if (BenchEngine::onServer())
            m_agency.markOnceChecksRunOnServer();
    }
    void narrowBookingIntegers() { m_agency.narrowBookingIntegers(); }

    ProcessStart start() const { return startProcess(m_folder.path()); }

private:
    StartUpAgency m_agency;
    AgencyProgramFolder m_folder;
};

AgencyVariants<StartUpBench> theBenches;

// The counters of a start beside its time to the click.
const char *const BuiltName = "BuiltBeside";
const char *const LongestWaitName = "LongestWait";

// Times one start per iteration, each after the preparation: to the click taken, and to the end
// of its build beside.
void measureStarts(benchmark::State &state, StartUpBench &bench, const std::function<void()> &prepare)
{
    double toClick = 0;
    double toBuilt = 0;
    double longestWait = 0;
    for (auto _ : state) {
        prepare();
        const ProcessStart start = bench.start();
        if (!start.messages.isEmpty())
            std::cout << "the start wrote: " << start.messages.toStdString() << "\n";
        if (!start.clicked || !start.built) {
            const QString why = start.failure.isEmpty() ? QStringLiteral("the start ended early") : start.failure;
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
        state.SetIterationTime(start.toClick * 1e-3);
        toClick += start.toClick;
        toBuilt += start.toBuilt;
        longestWait = std::max(longestWait, start.longestWait);
    }
    state.counters[millisecondsCounter(StartUpName)] = benchmark::Counter(toClick, benchmark::Counter::kAvgIterations);
    state.counters[millisecondsCounter(BuiltName)] = benchmark::Counter(toBuilt, benchmark::Counter::kAvgIterations);
    state.counters[millisecondsCounter(LongestWaitName)] = longestWait;
}

void firstStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    measureStarts(state, bench, [&bench] { bench.prepareFirstStart(); });
}

void laterStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    // A start the benchmark does not time leaves the agency as the program keeps it: every index
    // built, every check that runs once done.
    bench.prepareLaterStarts();
    const ProcessStart untimed = bench.start();
    if (!untimed.built) {
        state.SkipWithError("the start before the timed ones did not end its build");
        return;
    }
    measureStarts(state, bench, [] {});
}

// A start that widens the bookings' integer columns, narrowed before it as the earlier version
// made them: the program's version step on its largest table.
void wideningStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    measureStarts(state, bench, [&bench] { bench.narrowBookingIntegers(); });
}

// SQLite's median start of the name at 1M as the last SQLite run of this build folder printed it, and
// what it was read from; 0 where there is none.
std::pair<double, std::string> sqliteStart(const std::string &label)
{
    const QString log =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-logs/sqlite/StartUp_bench.log");
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {0, std::string()};
    const QRegularExpression line(
        QStringLiteral("^%1: ([0-9.]+) ms").arg(QRegularExpression::escape(QString::fromStdString(label))),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        return {0, std::string()};
    const QString when = QFileInfo(log).lastModified().toUTC().toString(Qt::ISODate);
    return {match.captured(1).toDouble(),
            QFileInfo(log).canonicalFilePath().toStdString() + " of " + when.toStdString()};
}

// Prints a start's time to the click against its aim, and when its build beside ended.
void printStart(const RatioReporter &reporter, const std::string &name, double aim)
{
    reporter.printMilliseconds(name.c_str(), StartUpName, aim);
    reporter.printMillisecondsOf(name.c_str(), BuiltName, "its build beside ended after");
    reporter.printMillisecondsOf(name.c_str(), LongestWaitName, "the window's longest wait after the click");
}

// A server's start at 1M against SQLite's of the same name on this machine.
void printAgainstSqlite(const RatioReporter &reporter, const std::string &name)
{
    const auto [sqlite, source] = sqliteStart(name);
    printStart(reporter, name, 2 * sqlite);
    const double measured = reporter.medianMilliseconds(name.c_str(), StartUpName);
    // Left out by the run's filter.
    if (measured <= 0)
        return;
    if (sqlite <= 0) {
        std::cout << "no SQLite run of " << name << " in bench-logs/sqlite to compare with\n";
        return;
    }
    std::cout << "SQLite's " << name << ": " << sqlite << " ms (" << source << ")\n"
              << name << " on " << BenchEngine::chosen().toStdString()
              << " / SQLite's: " << measured / sqlite
              << " (aim: at most 2)\n";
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
    // follow a start that is not timed. On a server a first start takes the kept agency back in
    // place, and builds its indexes again: one per repetition.
    const bool server = BenchEngine::onServer();
    const std::vector<Starts> starts{{FirstStartName, firstStart, server ? 1 : 2}, {LaterStartName, laterStart, 5}};
    const bool widening = BenchEngine::chosen() == TestDatabase::MySQL;
    for (const AgencyVariant &variant : bookingDateVariants()) {
        for (const Starts &start : starts)
            benchmark::RegisterBenchmark(variantName(start.name, variant).c_str(), start.function, variant)
                ->UseManualTime()
                ->Iterations(start.iterations)
                ->Unit(benchmark::kMillisecond);
        // Narrowing and widening a million bookings takes minutes: once per run.
        if (widening && variant.size == AgencyVariant::Million)
            benchmark::RegisterBenchmark(variantName(WideningStartName, variant).c_str(), wideningStart, variant)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(1)
                ->Unit(benchmark::kMillisecond);
    }
    return runOnVariants<StartUpBench, QApplication>(argc, argv, theBenches, [&](const RatioReporter &reporter) {
        std::cout << "display: " << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("(default)")).toStdString()
                  << ", engine: " << BenchEngine::chosen().toStdString() << "\n";
        for (const AgencyVariant &variant : bookingDateVariants()) {
            const bool million = variant.size == AgencyVariant::Million;
            const std::string first = variantName(FirstStartName, variant);
            const std::string later = variantName(LaterStartName, variant);
            if (!server) {
                printStart(reporter, first, million ? 2500 : 0);
                printStart(reporter, later, million ? 500 : 0);
            } else if (!million) {
                printStart(reporter, first, 0);
                printStart(reporter, later, 0);
            } else {
                printAgainstSqlite(reporter, first);
                printAgainstSqlite(reporter, later);
            }
            if (widening && million)
                printStart(reporter, variantName(WideningStartName, variant), 0);
        }
    });
}

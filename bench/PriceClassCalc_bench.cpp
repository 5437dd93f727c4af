// The price engine on the first worked example by booking id (three selects, one update on
// SQLite), against the same statements through plain QSqlQuery in turns; prints the cost
// of the engine as a multiple of the plain cost.
#include "BenchRatio.h"
#include "PlainConnection.h"
#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/IniFile.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"
#include "pricing/PricingExamples.h"
#include "pricing/SeasonQuery.h"
#include "support/KxsqlTestConnection.h"
#include "support/ProgramFolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

using namespace PricingExamples;

namespace {

// PlainName labels the baseline's timing and is also the name of its Qt connection, so it must
// stay unique among the process's connections.
const char *const PlainName = "PlainQSqlQuery";
const char *const EngineName = "PriceClassCalc";

// Keys and values are filled in the same pass over the map, so the two lists stay paired by
// position. A key listed in numericKeys gets the prefix N: before its column name: for a season,
// ID, START and END carry it and NAME goes bare.
void insertRow(KxSQL &sql, DBTable table, const FieldMap &columns, const QStringList &numericKeys)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    QStringList keys;
    QStringList values;
    for (const auto &[key, value] : columns) {
        keys << (numericKeys.contains(key) ? QStringLiteral("N:") : QString()) + dictionary.getFieldName(table, key);
        values << value;
    }
    sql.Insert(dictionary.getTableName(table), keys, values, QString());
}

// One program folder with an SQLite database holding the example.
class Workbench {
public:
    // The connection entry has to be written before the component selects Bench, and the tables
    // have to exist before the rows go in. The component is local to this constructor; each
    // measured side opens its own connection afterwards.
    Workbench()
    {
        KxsqlTestConnection::installShippedConnectionFiles(m_folder);
        IniFile connections(m_folder.filePath("data/connections.ini"));
        connections.writeString("Bench", "Type", "SQLITE");
        connections.writeString("Bench", "Database", "data/pricing.sqlite");
        KxSQL sql;
        sql.setUseAddSlashes(true);
        sql.setDBConnectionMode("Bench");
        const DBAdapter &dictionary = DBAdapter::getInstance();
        for (DBTable table : {DBTables::AS, DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::GL})
            sql.Execute(dictionary.getCreateTableScript(table, sql.dialect()).trimmed());
        for (const Season &season : exampleSeasons())
            insertRow(sql, DBTables::SA,
                      {{"ID", QString::number(season.id)},
                       {"NAME", season.name},
                       {"START", QString::number(season.start)},
                       {"END", QString::number(season.end)}},
                      {"ID", "START", "END"});
        // Each detail's columns are copied first, because the ids that tie it to its season and to
        // the price class are added to the map before the insert.
        for (const Detail &detail : exampleDetails()) {
            FieldMap columns = detail.columns;
            columns["ID"] = QString::number(detail.id);
            columns["SAISON_IDX"] = QString::number(detail.season);
            columns["PRICECLASS_IDX"] = QString::number(PriceClassId);
            insertRow(sql, DBTables::PCD, columns, {"ID", "SAISON_IDX", "PRICECLASS_IDX"});
        }
        FieldMap priceClass = examplePriceClass();
        priceClass["ID"] = QString::number(PriceClassId);
        insertRow(sql, DBTables::PC, priceClass, {"ID", "ADDCHARGE_OCCUP_USE_FROM"});
        FieldMap booking = exampleBooking();
        booking["ID"] = QString::number(BookingId);
        insertRow(sql, DBTables::AS, booking, {"ID", "START_DATE", "END_DATE", "PRICECLASS", "NET"});
    }
    QString databaseFile() const { return m_folder.filePath("data/pricing.sqlite"); }

private:
    ScopedProgramFolder m_folder;
};

// Built on the first call and kept until the process ends, so repeated calls of the benchmark
// function reuse one filled database.
Workbench &workbench()
{
    static Workbench bench;
    return bench;
}

// Adds up the text lengths of all values, which gives the reading a result that depends on every
// column; a null counts 0.
qint64 readAll(QSqlQuery &query)
{
    qint64 sum = 0;
    while (query.next()) {
        const int columns = query.record().count();
        for (int column = 0; column < columns; ++column)
            sum += query.value(column).toString().size();
    }
    return sum;
}

// The calculation's statements written by hand on a plain Qt connection.
class PlainSide {
public:
    // Calling workbench() here makes sure the filled file exists before it is opened; SQLite would
    // otherwise start an empty one.
    PlainSide() : m_connection(PlainConnection::openSqlite(PlainName, workbench().databaseFile()))
    {
        // Both long statements are put together once here, so run() is timed without the cost of
        // building them.
        m_seasons = "SELECT * FROM pcd " +
                    SeasonQuery::whereText(DBAdapter::getInstance(), PriceClassId, Arrival, Departure) + ";";
        FieldMap results = exampleTotals();
        results["PRICECLASS_SAISONS"] = table(PriceKeys::seasonListFields(), exampleRecords());
        QStringList assignments;
        const QStringList &columns = PriceKeys::bookingColumns();
        // Column and result key belong together by index: the column at index 0 takes the value
        // under the result key at index 0. The two lists must keep the same order.
        for (qsizetype index = 0; index < columns.size(); ++index)
            assignments << DBAdapter::getInstance().getFieldName(DBTables::AS, columns[index]) + "='" +
                               results[PriceKeys::resultKeys()[index]] + "'";
        // The id is written out, here and in run(), while the row is stored under BookingId; the
        // two must agree, or the statement matches no row. The same holds for the price class id 7
        // and PriceClassId.
        m_update = "UPDATE a SET " + assignments.join(",") + " WHERE assignment_id = '4711'";
    }
    // The update writes the same values each time, so every run after the first finds the booking
    // as the one before left it.
    void run()
    {
        QSqlQuery query(m_connection.database());
        // Must be set before the first exec; Qt then need not cache the rows already passed.
        query.setForwardOnly(true);
        qint64 sum = 0;
        query.exec("SELECT * FROM a WHERE assignment_id = '4711';");
        sum += readAll(query);
        query.exec("SELECT * FROM pc WHERE priceclass_id = '7';");
        sum += readAll(query);
        query.exec(m_seasons);
        sum += readAll(query);
        query.exec(m_update);
        benchmark::DoNotOptimize(sum);
    }

private:
    PlainConnection m_connection;
    QString m_seasons;
    QString m_update;
};

// Everything up to the measurement is set-up and stays out of the timing: the database, both
// connections, the globals and the loader. The globals get the component only after its connection
// is chosen.
void priceClassCalc(benchmark::State &state)
{
    workbench();
    PlainSide plain;
    KxSQL sql;
    sql.setUseAddSlashes(true);
    sql.setDBConnectionMode("Bench");
    TAppGlobals globals;
    globals.initSQL(sql);
    PriceClassLoader loader(sql, globals, DBAdapter::getInstance());
    const QString booking = QString::number(BookingId);
    // The engine's side only creates a temporary and drops it, so the whole calculation happens
    // within the object's construction and destruction.
    measurePaired(state, {PlainName, [&] { plain.run(); }}, {EngineName, [&] { PriceClassCalc{loader, booking, 0}; }});
}

} // namespace

// Each measurement runs for at least four seconds, and times are reported in microseconds.
BENCHMARK(priceClassCalc)->Name(EngineName)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    // Takes the same two names under which measurePaired runs the sides.
    return runBenchmarksWithRatio(argc, argv, PlainName, EngineName, 1.5);
}

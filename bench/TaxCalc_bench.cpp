// The tourist tax of one booking over two tax seasons on SQLite: TaxCalc against its four
// statements (booking, group, seasons, update) through plain QSqlQuery in turns; prints
// the cost of TaxCalc as a multiple of the plain cost.
#include "BenchRatio.h"
#include "PlainConnection.h"
#include "PlainRows.h"
#include "app/AppGlobals.h"
#include "booking/TaxCalc.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

// This name serves twice: it labels the plain side in the measurement and the ratio, and PlainSide
// passes it on when it opens its connection.
const char *const PlainName = "PlainQSqlQuery";
const char *const TaxCalcName = "TaxCalc";

// Packs a small table into one string, so that it fits a single database column such as
// persons_val or person_price. The values of each record must stand in the order of the field
// names.
QString miniTable(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB table;
    table.CreateDBText(fields);
    for (const QStringList &record : records)
        table.NewRecordText(record);
    return table.RawText();
}

// An SQLite database with the worked booking, its group with two seasons and the person types.
class Workbench {
public:
    Workbench() : m_database(TestDatabase::SQLite), m_connection(m_database)
    {
        m_sql = m_connection.connect();
        m_sql->setUseAddSlashes(true);
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // The tables are created from the program's own dictionary in the connection's dialect,
        // before the inserts below that need them.
        for (DBTable table : {DBTables::AS, DBTables::TG, DBTables::TS, DBTables::GL})
            m_sql->Execute(dictionary.getCreateTableScript(table, m_sql->dialect()).trimmed());
        m_globals.initSQL(*m_sql);
        TMiniDB types;
        types.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        types.NewRecordText({"Erwachsene", "0", "0"});
        types.NewRecordText({"Kinder", "0", "0"});
        m_globals.setTravelerGroup(types);
        const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "2"}});
        // The stay runs from 27 June to 4 July 2025, as seconds at midnight UTC. Its
        // cure_charge_id 5 is the idx of the group below and the group_id of both seasons.
        m_sql->Insert("a", {"N:assignment_id", "N:start_date", "N:end_date", "N:cure_charge_id", "persons_val"},
                      {"1", "1750982400", "1751587200", "5", persons}, "");
        m_sql->Insert("tg", {"N:idx", "name"}, {"5", "Ostseebad"}, "");
        const QString prices =
            miniTable({"Description", "Price", "Discount"}, {{"Erwachsene", "3,25", "0"}, {"Kinder", "3,25", "50"}});
        const QStringList seasonKeys{"N:idx", "name", "N:start_date", "N:end_date", "N:group_id", "person_price"};
        // Season A ends on 30 June and season B begins on 1 July, so the stay reaches into both
        // and the season query returns two rows.
        m_sql->Insert("ts", seasonKeys, {"11", "A", "1735689600", "1751241600", "5", prices}, "");
        m_sql->Insert("ts", seasonKeys, {"12", "B", "1751328000", "1756598400", "5", prices}, "");
    }

    KxSQL &sql() { return *m_sql; }
    TAppGlobals &globals() { return m_globals; }
    const TestDatabase &database() const { return m_database; }

private:
    // The order of these members matters: the connection is built from the database, and
    // destruction runs backwards, so the globals, which were given the KxSQL object, go before it.
    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    TAppGlobals m_globals;
};

// Built on the first call and then kept, so both sides work on the same rows and repeated calls of
// the benchmark do not set the database up again.
Workbench &workbench()
{
    static Workbench bench;
    return bench;
}

// The calculation's four statements written by hand on a plain Qt connection.
class PlainSide {
public:
    PlainSide() : m_connection(workbench().database().open(PlainName)) {}

    void run()
    {
        QSqlQuery query(m_connection.database());
        query.exec("SELECT * FROM a WHERE assignment_id = 1");
        benchmark::DoNotOptimize(rowTexts(query));
        query.exec("SELECT * FROM tg WHERE idx = 5");
        benchmark::DoNotOptimize(rowTexts(query));
        // The four alternatives are the ways a stay and a season can overlap. Season A matches the
        // second, as the stay begins within it and ends after it; season B matches the first, as
        // the stay begins before it and ends within it.
        query.exec("SELECT * FROM ts WHERE ((1750982400 <= ts.start_date AND 1751587200 >= ts.start_date AND "
                   "1751587200 <= ts.end_date) OR (1750982400 >= ts.start_date AND 1750982400 <= ts.end_date AND "
                   "1751587200 >= ts.end_date) OR (1750982400 >= ts.start_date AND 1751587200 <= ts.end_date) OR "
                   "(1750982400 <= ts.start_date AND 1751587200 >= ts.end_date)) AND ts.group_id = 5");
        benchmark::DoNotOptimize(rowTexts(query));
        // The values are constants, so this side carries the cost of the write but not of the
        // calculation, and each run leaves the same row behind.
        query.exec("UPDATE a SET cure_charge='x', cure_charge_val='70,46' WHERE assignment_id = 1");
    }

private:
    PlainConnection m_connection;
};

void taxCalc(benchmark::State &state)
{
    Workbench &bench = workbench();
    // Opened outside the measured functions, so the cost of connecting stays out of the plain
    // side's time.
    PlainSide plain;
    measurePaired(state, {PlainName, [&] { plain.run(); }}, {TaxCalcName, [&] {
                                                                 // A new calculator for each run makes its
                                                                 // construction part of the measured time.
                                                                 TaxCalc calculator(bench.sql(), bench.globals(), "1");
                                                                 benchmark::DoNotOptimize(calculator.bookingValues());
                                                             }});
}

} // namespace

BENCHMARK(taxCalc)->Name(TaxCalcName)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    return runBenchmarksWithRatio(argc, argv, PlainName, TaxCalcName, 2);
}

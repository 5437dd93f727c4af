// One booking's record on SQLite: BookingCalc loading, recalculating and saving the worked
// booking, against the statements of that cycle (the row, the three snapshots, the locked
// re-read and the update in a write transaction) through plain QSqlQuery in turns; prints
// the cost of BookingCalc as a multiple of the plain cost.
#include "BenchRatio.h"
#include "PlainConnection.h"
#include "PlainRows.h"
#include "app/AppGlobals.h"
#include "booking/BookingCalc.h"
#include "booking/BookingColumns.h"
#include "booking/IBillingService.h"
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

// This string does double duty: it labels the plain side in the timings and names that side's own
// Qt connection, so it must differ from every other connection name in the process.
const char *const PlainName = "PlainQSqlQuery";
const char *const BookingCalcName = "BookingCalc";

// Each record is positional: its n-th text belongs to the n-th entry of fields, so both lists must
// keep the same order.
QString miniTable(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB table;
    table.CreateDBText(fields);
    for (const QStringList &record : records)
        table.NewRecordText(record);
    return table.RawText();
}

// Lets BookingCalc run with no window and no invoicing: invoice creation yields an empty string
// and payment entry yields no entry.
class NoBilling : public IBillingService {
public:
    void updateInvoicePayments(const QString &) override {}
    QString createInvoice(const QString &) override { return {}; }
    std::optional<PaymentEntry> enterPayment(QWidget *, int64_t) override { return std::nullopt; }
};

// An SQLite database with the worked booking of guest 7, owner 3 and rental object 5.
class Workbench {
public:
    Workbench() : m_database(TestDatabase::SQLite), m_connection(m_database)
    {
        m_sql = m_connection.connect();
        m_sql->setUseAddSlashes(true);
        const DBAdapter &dictionary = DBAdapter::getInstance();
        for (DBTable table : {DBTables::AS, DBTables::CU, DBTables::OW, DBTables::RO, DBTables::GL})
            m_sql->Execute(dictionary.getCreateTableScript(table, m_sql->dialect()).trimmed());
        m_globals.initSQL(*m_sql);
        m_sql->Insert("cu", {"N:guest_id", "name", "street"}, {"7", "Sommer", "Strandweg"}, "");
        m_sql->Insert("ow", {"N:owner_id", "name"}, {"3", "Winter"}, "");
        m_sql->Insert("ro", {"N:rentobject_id", "name"}, {"5", "Seeblick"}, "");
        const QStringList charges = {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};
        const QStringList seasons = {"ID", "FROM", "TO", "DAYS", "DAY_PRICE", "ADDCHARGE", "DISCOUNT", "SEASON_PRICE"};
        // The sample figures agree with each other. The first season spans 345600 seconds, 4 days
        // at 85,00 = 340,00; the second spans 3 days at 95,50 = 286,50, plus 10,00 and minus 5,00
        // = 291,50. Together they fill the 7 days from START_DATE to END_DATE, so change dates,
        // days and prices together.
        const std::map<QString, QString> columns = {
            {"N:ID", "1"},
            {"N:CUSTOMER", "7"},
            {"N:OWNER", "3"},
            {"N:RENTOBJECT", "5"},
            {"N:START_DATE", "1750982400"},
            {"N:END_DATE", "1751587200"},
            {"N:NET", "19"},
            {"N:PRICECLASS_TYPE", "0"},
            {"N:CLEANING_INCLUDED", "0"},
            {"N:CLEANING_OWNER", "1"},
            {"PC_DISCOUNT", "20,00"},
            {"CLEANING", "45,00"},
            {"BROKERAGE", "18"},
            {"CURE_CHARGE_VAL", "70,46"},
            {"PRICECLASS_SAISONS",
             miniTable(seasons, {{"31", "1750982400", "1751328000", "4", "85,00", "0,00", "0,00", "340,00"},
                                 {"32", "1751328000", "1751587200", "3", "95,50", "10,00", "5,00", "291,50"}})},
            {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}})},
            {"EXTRA_CHARGES",
             miniTable(charges, {{"Haustier", "8,00", "", "", "1"}, {"Kinderbett", "15", "", "", "0"}})},
            {"EXTRA_DISCOUNTS", miniTable(charges, {{"Stammgast", "30,00", "", "", "0"}})},
            {"OW_EXTRA_CHARGES", miniTable(charges, {{"Haustier", "8,00", "", "", "1"}})},
            {"OW_EXTRA_DISCOUNTS", miniTable(charges, {{"Stammgast", "30,00", "", "", "0"}})},
            {"OW_EXTRA_CHARGES_ADD", miniTable({"NAME", "VALUE", "MULTIPLICATION"}, {{"Kinderbett", "15", "0"}})},
            {"OWNER_EXPENSES", miniTable({"NAME", "VALUE"}, {{"Reparatur", "35,70"}})},
        };
        QStringList keys;
        QStringList values;
        for (const auto &[key, value] : columns) {
            const bool numeric = key.startsWith("N:");
            // The prefix is cut off for the dictionary lookup and put back in front of the field
            // name: "N:NET" looks up "NET", while "CLEANING" is looked up whole. The map iterates
            // in key order, not as listed above, which is harmless because name and value are
            // appended in the same pass.
            keys << (numeric ? "N:" : "") + dictionary.getFieldName(DBTables::AS, key.mid(numeric ? 2 : 0));
            values << value;
        }
        m_sql->Insert("a", keys, values, "");
        // One cycle first, so that both sides then write the same texts.
        BookingCalc calc(*m_sql, m_globals, m_billing, "1");
        calc.load();
        calc.reCalc();
        calc.save();
    }

    KxSQL &sql() { return *m_sql; }
    TAppGlobals &globals() { return m_globals; }
    IBillingService &billing() { return m_billing; }
    const TestDatabase &database() const { return m_database; }

private:
    // Declaration order matters: the connection is built from the database and m_sql from the
    // connection. Destruction runs in reverse, so m_globals, which was given *m_sql, goes before
    // it.
    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    TAppGlobals m_globals;
    NoBilling m_billing;
};

Workbench &workbench()
{
    // Built on the first call and kept until the program ends, so repeated runs of the benchmark
    // function share one database and the setup stays outside the timed turns.
    static Workbench bench;
    return bench;
}

// Guest columns come first, then owner columns. updateStatement pairs names with values by this
// position.
QStringList writtenColumns()
{
    QStringList columns;
    for (const QString &key : BookingColumns::guestSide() + BookingColumns::ownerSide())
        columns << DBAdapter::getInstance().getFieldName(DBTables::AS, key);
    return columns;
}

// The update the save runs, with the texts the row holds.
QString updateStatement(QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.exec("SELECT " + writtenColumns().join(',') + " FROM a WHERE assignment_id = 1");
    query.next();
    QStringList assignments;
    const QStringList columns = writtenColumns();
    // Result column n belongs to columns[n]. Every value is written as quoted text, numbers
    // included, with quotes doubled: O'Neil becomes 'O''Neil'. A NULL is written back as an empty
    // text.
    for (int column = 0; column < columns.size(); ++column)
        assignments << columns[column] + "='" + query.value(column).toString().replace("'", "''") + "'";
    return "UPDATE a SET " + assignments.join(',') + " WHERE assignment_id = '1'";
}

// The cycle's statements written by hand on a plain Qt connection.
class PlainSide {
public:
    PlainSide() : m_connection(workbench().database().open(PlainName))
    {
        // Built once, before any timing. Asking for the workbench in the initializer has already
        // run its first save, so the row read here holds saved texts.
        m_update = updateStatement(m_connection.database());
        m_reread = "SELECT " + writtenColumns().join(',') +
                   ",invoice_id,owner_invoice_id,user_fields FROM a WHERE assignment_id = '1'";
    }

    void run()
    {
        QSqlQuery query(m_connection.database());
        query.exec("SELECT * FROM a WHERE assignment_id= '1'");
        benchmark::DoNotOptimize(rowTexts(query));
        query.exec("SELECT * FROM ro WHERE rentobject_id = 5");
        benchmark::DoNotOptimize(rowTexts(query));
        query.exec("SELECT * FROM cu WHERE guest_id = 7");
        benchmark::DoNotOptimize(rowTexts(query));
        query.exec("SELECT * FROM ow WHERE owner_id = 3");
        benchmark::DoNotOptimize(rowTexts(query));
        // Takes SQLite's write lock before the re-read, so no other connection can change the row
        // between that read and the update.
        query.exec("BEGIN IMMEDIATE");
        query.exec(m_reread);
        benchmark::DoNotOptimize(rowTexts(query));
        query.exec(m_update);
        // Ends the transaction within the turn; left open, its lock would block the save that
        // BookingCalc makes on its own connection to the same database.
        query.exec("COMMIT");
    }

private:
    PlainConnection m_connection;
    QString m_update;
    QString m_reread;
};

void bookingCalc(benchmark::State &state)
{
    Workbench &bench = workbench();
    PlainSide plain;
    bool saved = true;
    measurePaired(state, {PlainName, [&] { plain.run(); }},
                  {BookingCalcName, [&] {
                       // A new object each turn, so its construction is part of the measured cost
                       // and nothing it loaded carries over.
                       BookingCalc calc(bench.sql(), bench.globals(), bench.billing(), "1");
                       calc.load();
                       calc.reCalc();
                       // One failed save keeps the flag false for the rest of the run, and the
                       // check after the measurement then reports an error.
                       saved = saved && calc.save() == BookingSaveResult::Saved;
                   }});
    if (!saved)
        state.SkipWithError("the save wrote nothing");
}

} // namespace

BENCHMARK(bookingCalc)->Name(BookingCalcName)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    return runBenchmarksWithRatio(argc, argv, PlainName, BookingCalcName, 2);
}

// 10,000 inserts and a select of them on SQLite, through KxSQL and through plain QSqlQuery in
// turns; prints the cost of KxSQL as a multiple of the plain cost.
#include "BenchRatio.h"
#include "PlainConnection.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "platform/IniFile.h"
#include "support/KxsqlTestConnection.h"
#include "support/ProgramFolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;
const char *const PlainName = "PlainQSqlQuery";
const char *const KxsqlName = "KxSQL";

// The apostrophe forces both sides to deal with quoting, and the ß makes the text more than plain
// ASCII.
QString cityOf(int id)
{
    return QStringLiteral("O'Neil-Straße %1").arg(id);
}

// One program folder with an SQLite entry; every iteration starts on an empty table.
class Workbench {
public:
    // Writes only the connection entry; the database file itself comes into being when a side
    // first opens it.
    Workbench()
    {
        KxsqlTestConnection::installShippedConnectionFiles(m_folder);
        IniFile connections(m_folder.filePath("data/connections.ini"));
        connections.writeString("Bench", "Type", "SQLITE");
        connections.writeString("Bench", "Database", "data/bench.sqlite");
    }
    // Must name the same file as the Bench entry above, so that both sides work on one database.
    QString databaseFile() const { return m_folder.filePath("data/bench.sqlite"); }

private:
    ScopedProgramFolder m_folder;
};

Workbench &workbench()
{
    static Workbench bench;
    return bench;
}

// Shared by both sides so that they fill identical tables. ID is the primary key, so inserting IDs
// 1 to 10,000 a second time without emptying the table would fail.
const char *const CreateTable = "CREATE TABLE cu (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), CITY VARCHAR(80))";

// The inserts and the select written by hand on a plain Qt connection.
class PlainSide {
public:
    PlainSide() : m_connection(PlainConnection::openSqlite(PlainName, workbench().databaseFile())) {}

    // IF EXISTS covers the very first run, when there is no table yet.
    void emptyTable()
    {
        QSqlQuery query(m_connection.database());
        query.exec("DROP TABLE IF EXISTS cu");
        query.exec(CreateTable);
    }

    void insertAndSelect()
    {
        QSqlDatabase &db = m_connection.database();
        QSqlQuery query(db);
        // The KxSQL side uses one transaction too, so neither side pays for a commit per insert.
        db.transaction();
        for (int id = 1; id <= Rows; ++id) {
            // The first arg fills both places of %1 and the second fills %2, with the apostrophe
            // doubled for SQL. For id 7 the values read (7,'Gast 7','O''Neil-Straße 7').
            query.exec(QStringLiteral("INSERT INTO cu (ID,NAME,CITY) VALUES (%1,'Gast %1','%2') ")
                           .arg(id)
                           .arg(cityOf(id).replace(u'\'', QStringLiteral("''"))));
        }
        db.commit();
        // The query object is reused from the inserts; the setting must precede the exec of the
        // SELECT it is meant for.
        query.setForwardOnly(true);
        query.exec("SELECT ID, NAME, CITY FROM cu");
        // The sum makes use of every value, so no conversion can be dropped. Row 1 adds 1 for the
        // ID, 6 for "Gast 1" and 15 for the city, and the KxSQL side adds up the same amounts.
        qint64 sum = 0;
        while (query.next())
            sum += query.value(0).toLongLong() + query.value(1).toString().size() + query.value(2).toString().size();
        benchmark::DoNotOptimize(sum);
    }

private:
    PlainConnection m_connection;
};

// The same through KxSQL, as the program writes and reads its tables.
class KxsqlSide {
public:
    KxsqlSide()
    {
        // Called for its effect: the folder with the Bench entry must exist before
        // setDBConnectionMode names it.
        workbench();
        m_sql.setUseAddSlashes(true);
        m_sql.setDBConnectionMode("Bench");
    }

    void emptyTable()
    {
        m_sql.Execute("DROP TABLE IF EXISTS cu");
        m_sql.Execute(CreateTable);
    }

    void insertAndSelect()
    {
        // The values go in unescaped, unlike on the plain side, so quoting them is part of the
        // work measured here.
        const QStringList keys{"N:ID", "NAME", "CITY"};
        KxSqlTransaction transaction(m_sql);
        for (int id = 1; id <= Rows; ++id)
            m_sql.Insert("cu", keys, QStringList{QString::number(id), QStringLiteral("Gast %1").arg(id), cityOf(id)},
                         "");
        transaction.commit();
        m_sql.Select("cu", "ID, NAME, CITY", "");
        KxDataSet &rows = m_sql.getDataSet();
        qint64 sum = 0;
        // Fields are looked up by name in every row, where the plain side reads by index; that
        // lookup belongs to the measured cost.
        for (rows.first(); !rows.eof(); rows.next()) {
            sum += rows.fieldByName("ID").asLargeInt() + rows.fieldByName("NAME").asString().size() +
                   rows.fieldByName("CITY").asString().size();
        }
        benchmark::DoNotOptimize(sum);
    }

private:
    KxSQL m_sql;
};

void kxsqlAgainstPlain(benchmark::State &state)
{
    PlainSide plain;
    KxsqlSide kxsql;
    // Both sides use the table cu in the same file, so each brings its own emptying step: without
    // it a side would meet the rows the other has just inserted.
    measurePaired(state, {PlainName, [&] { plain.insertAndSelect(); }, [&] { plain.emptyTable(); }},
                  {KxsqlName, [&] { kxsql.insertAndSelect(); }, [&] { kxsql.emptyTable(); }});
}

} // namespace

BENCHMARK(kxsqlAgainstPlain)->Name(KxsqlName)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    // Both names must equal those given to measurePaired, since the ratio is formed from the
    // results found under them.
    return runBenchmarksWithRatio(argc, argv, PlainName, KxsqlName, 1.1);
}

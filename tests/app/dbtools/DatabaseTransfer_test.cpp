// An agency's SQLite file moved by the database tools into a server database: a new one, or one
// that holds the program's schema and the rows its start writes.
#include "app/DatabaseTools.h"

#include "TransferTables.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString SourceEntry = QStringLiteral("Agentur");
const QString TargetEntry = QStringLiteral("Server");

// How the target looks before the move.
enum class TargetKind {
    // Made by its administrator: no table.
    New,
    // Set up for the program: its schema, its marks and settings, the starter templates and the
    // coordination's rows, whose keys the agency's own rows of those tables share.
    Started,
};

struct MoveCase {
    QString engine;
    TargetKind kind;
};

QString column(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromLatin1(key));
}

QString tableName(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

QStringList tableNames(KxSQL &sql)
{
    if (!sql.Query(sql.dialect().tableNamesQuery()))
        return {QStringLiteral("<query failed>")};
    QStringList names;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString().trimmed().toLower();
    names.sort();
    return names;
}

// The domains a Firebird database defines, which its tables' columns may use.
QStringList domainNames(KxSQL &sql)
{
    if (sql.GetConnectionType() != QStringLiteral("Firebird"))
        return {};
    if (!sql.Query(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                  "AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")))
        return {QStringLiteral("<query failed>")};
    QStringList names;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString();
    return names;
}

// Every table's rows, or, where the database has none of the program's tables, the names of what
// its schema holds.
QList<QStringList> contents(KxSQL &sql)
{
    if (!tableNames(sql).contains(tableName(DBTables::AS)))
        return {tableNames(sql), domainNames(sql)};
    QList<QStringList> tables;
    for (DBTable table = 0; table < TableCount; ++table)
        tables << tableRows(sql, table);
    return tables;
}

// What the bookings list and the chart count and add up.
QStringList bookingSums(KxSQL &sql)
{
    const QString query =
        QStringLiteral("SELECT COUNT(*), SUM(%1), SUM(%2), SUM(%3), COUNT(%4) FROM %5")
            .arg(column(DBTables::AS, "START_DATE"), column(DBTables::AS, "END_DATE"),
                 column(DBTables::AS, "RENTOBJECT"), column(DBTables::AS, "INVOICE_ID"), tableName(DBTables::AS));
    if (!sql.Query(query) || !sql.isDataAvailable())
        return {QStringLiteral("<query failed>")};
    KxDataSet &row = sql.getDataSet();
    QStringList sums;
    for (int index = 0; index < row.fieldCount(); ++index)
        sums << row.field(index).asString();
    return sums;
}

class AgencyMove : public ::testing::TestWithParam<MoveCase> {
protected:
    void SetUp() override
    {
        sourceDb = std::make_unique<TestDatabase>(TestDatabase::SQLite);
        targetDb = std::make_unique<TestDatabase>(GetParam().engine);
        if (!targetDb->unavailableReason().isEmpty()) {
            if (qEnvironmentVariable("BRELVO_REQUIRE_ENGINES") == QStringLiteral("1"))
                FAIL() << targetDb->unavailableReason().toStdString();
            GTEST_SKIP() << targetDb->unavailableReason().toStdString();
        }
        KxsqlTestConnection::installShippedConnectionFiles(folder);
        writeEntry(folder, SourceEntry, *sourceDb);
        writeEntry(folder, TargetEntry, *targetDb);
        tools = std::make_unique<DatabaseTools>(source, target, [this](const QString &line) { log << line; });
        tools->prepare(SourceEntry, TargetEntry);
        fillAgency();
        if (GetParam().kind == TargetKind::Started)
            setUpAsAStartDoes();
        ASSERT_TRUE(log.filter(QStringLiteral("SQL-Fehler")).isEmpty()) << log.join(u'\n').toStdString();
        log.clear();
    }

    void TearDown() override
    {
        tools.reset();
        source.SetConnectionActive(false);
        target.SetConnectionActive(false);
    }

    // Bookings of every kind with their invoices, guests, objects and prices, and payments, owners,
    // owner statements, document settings, counters and every other table beside.
    void fillAgency()
    {
        AgencyShape shape;
        shape.objects = 6;
        shape.years = 1;
        shape.listColumns = true;
        shape.priceClasses = true;
        generateAgency(source, shape);
        const QStringList made = tableNames(source);
        source.setUseAddSlashes(true);
        for (DBTable table = 0; table < TableCount; ++table) {
            if (!made.contains(tableName(table)))
                ASSERT_TRUE(source.Execute(DBAdapter::getInstance().getCreateTableScript(table, source.dialect())));
            if (!tableRows(source, table).isEmpty())
                continue;
            for (int n = 1; n <= (table == DBTables::PA ? 120 : 12); ++n)
                insertRow(source, table, n);
        }
    }

    // The schema as the program creates it, and rows in each table a start writes, keyed as the
    // agency's rows of those tables are.
    void setUpAsAStartDoes()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        dictionary.createTables(&target, QString(), target.dialect());
        target.setUseAddSlashes(true);
        for (DBTable table : {DBTables::DC, DBTables::NCI, DBTables::NCS})
            for (int n = 1; n <= 6; ++n)
                insertRow(target, table, n);
        ASSERT_TRUE(target.Insert(tableName(DBTables::GL), {column(DBTables::GL, "KEY"), column(DBTables::GL, "VALUE")},
                                  {QStringLiteral("DBVersion"), QStringLiteral("1.0.9.0")}, QString()));
    }

    ScopedProgramFolder folder;
    std::unique_ptr<TestDatabase> sourceDb;
    std::unique_ptr<TestDatabase> targetDb;
    KxSQL source;
    KxSQL target;
    std::unique_ptr<DatabaseTools> tools;
    QStringList log;
};

TEST_P(AgencyMove, EveryRowArrivesAndTheSumsReadTheSame)
{
    const QList<QStringList> agency = contents(source);
    ASSERT_EQ(agency.size(), TableCount);
    ASSERT_GT(agency.at(DBTables::AS).size(), 100);

    EXPECT_TRUE(tools->transfer()) << log.mid(log.size() - 4).join(u'\n').toStdString();

    const QList<QStringList> moved = contents(target);
    ASSERT_EQ(moved.size(), TableCount) << moved.value(0).join(u',').toStdString();
    for (DBTable table = 0; table < TableCount; ++table)
        EXPECT_TRUE(moved.at(table) == agency.at(table)) << "table " << tableName(table).toStdString();
    EXPECT_EQ(bookingSums(target), bookingSums(source));
    EXPECT_EQ(log.contains(QStringLiteral("Erstelle Datenbank-Tabellen...")), GetParam().kind == TargetKind::New);
    EXPECT_EQ(log.contains(QStringLiteral("Lösche Tabelleninhalt: dc")), GetParam().kind == TargetKind::Started);
    EXPECT_EQ(log.last(), QStringLiteral("Transfer wurde beendet"));
}

// A row the target refuses half-way through the copy (a payment whose number the source, made
// without keys, holds twice; a guest's name longer than a server's column): the target stays as it
// was, without the tables the copy made, and the log names the table and the row.
TEST_P(AgencyMove, ARowTheTargetRefusesLeavesTheTargetAsItWasAndIsNamed)
{
    struct Refusal {
        const char *what;
        QStringList sourceChange;
        QString named;
        bool onServersOnly;
    };
    const QString pa = tableName(DBTables::PA);
    const QString cu = tableName(DBTables::CU);
    const QList<Refusal> refusals = {
        {"a payment number twice",
         {QStringLiteral("CREATE TABLE pa_copy AS SELECT * FROM ") + pa, QStringLiteral("DROP TABLE ") + pa,
          QStringLiteral("ALTER TABLE pa_copy RENAME TO ") + pa,
          QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE %2 = 60").arg(pa, column(DBTables::PA, "ID"))},
         QStringLiteral("Die Zieldatenbank hat Zeile 61 der Tabelle pa (payment_id 60) nicht angenommen."),
         false},
        {"a name too long",
         {QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = 7")
              .arg(cu, column(DBTables::CU, "NAME"), QString(70000, u'x'), column(DBTables::CU, "ID"))},
         QStringLiteral("Die Zieldatenbank hat Zeile 7 der Tabelle cu (guest_id 7) nicht angenommen."),
         true},
    };
    const QList<QStringList> before = contents(target);
    for (const Refusal &refusal : refusals) {
        if (refusal.onServersOnly && GetParam().engine == TestDatabase::SQLite)
            continue;
        SCOPED_TRACE(refusal.what);
        for (const QString &statement : refusal.sourceChange)
            ASSERT_TRUE(source.Execute(statement)) << statement.toStdString();
        log.clear();

        EXPECT_FALSE(tools->transfer());

        EXPECT_TRUE(contents(target) == before) << "the target changed";
        EXPECT_FALSE(tools->targetNeedsEmptying());
        EXPECT_TRUE(log.contains(refusal.named)) << log.filter(QStringLiteral("Zeile ")).last().toStdString() << "\n"
                                                 << log.mid(log.size() - 4).join(u'\n').toStdString();
        EXPECT_EQ(log.filter(QStringLiteral("SQL-Fehler bei Zieldatenbank: ")).size(), 1);
        EXPECT_EQ(log.mid(log.size() - 2), QStringList({QStringLiteral("Abgebrochen; es wurde nichts übertragen."),
                                                        QStringLiteral("Transfer wurde mit Fehler beendet!")}));
        // The source's change undone, the copy goes through.
        ASSERT_TRUE(source.Execute(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT MIN(rowid) FROM %1 GROUP "
                                                  "BY %2)")
                                       .arg(pa, column(DBTables::PA, "ID"))));
        ASSERT_TRUE(source.Execute(QStringLiteral("UPDATE %1 SET %2 = 'Gast' WHERE %3 = 7")
                                       .arg(cu, column(DBTables::CU, "NAME"), column(DBTables::CU, "ID"))));
    }
    log.clear();
    EXPECT_TRUE(tools->transfer()) << log.mid(log.size() - 4).join(u'\n').toStdString();
    EXPECT_TRUE(contents(target) == contents(source));
}

std::vector<MoveCase> moveCases()
{
    std::vector<MoveCase> cases;
    for (const QString &engine : TestDatabase::engines())
        for (TargetKind kind : {TargetKind::New, TargetKind::Started})
            cases.push_back({engine, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Engines, AgencyMove, ::testing::ValuesIn(moveCases()),
                         [](const ::testing::TestParamInfo<MoveCase> &info) {
                             return (QStringLiteral("SQLiteTo") + info.param.engine +
                                     (info.param.kind == TargetKind::New ? QStringLiteral("New")
                                                                         : QStringLiteral("Started")))
                                 .toStdString();
                         });

} // namespace

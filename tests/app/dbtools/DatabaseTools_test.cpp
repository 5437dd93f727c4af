/*
 * Runs the database tools between two real databases, for each pairing of the engines that the
 * test support names. The set-up connects a source and a target, makes the tables in both and
 * fills the source alone; a test then runs a transfer, an emptying, a dropping, a creation or a
 * script on the target. The tools report failures through log lines, so the tests check the log as
 * closely as the rows. A transfer keeps all or nothing, whereas the other operations stop at a
 * failure and keep what was done before it. The last test needs no database and checks only the
 * text of the paging queries.
 */
#include "app/DatabaseTools.h"

#include "TransferTables.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/IniFile.h"
#include "support/FormerIndexes.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The names under which the set-up writes the two connection entries and which prepare() is given
// to find them.
const QString SourceEntry = QStringLiteral("Quelle");
const QString TargetEntry = QStringLiteral("Ziel");

using EnginePair = std::pair<QString, QString>;

class DatabaseToolsTest : public ::testing::TestWithParam<EnginePair> {
protected:
    void SetUp() override
    {
        sourceDb = std::make_unique<TestDatabase>(GetParam().first);
        targetDb = std::make_unique<TestDatabase>(GetParam().second);
        // A pair can be tested only when both of its engines can be reached.
        for (const TestDatabase *database : {sourceDb.get(), targetDb.get()}) {
            if (!database->unavailableReason().isEmpty()) {
                // With this variable set to 1 a missing engine is a failure, so a run meant to
                // cover all engines cannot pass by skipping them.
                if (qEnvironmentVariable("BRELVO_REQUIRE_ENGINES") == QStringLiteral("1"))
                    FAIL() << database->unavailableReason().toStdString();
                GTEST_SKIP() << database->unavailableReason().toStdString();
            }
        }
        KxsqlTestConnection::installShippedConnectionFiles(folder);
        writeEntry(folder, SourceEntry, *sourceDb);
        writeEntry(folder, TargetEntry, *targetDb);
        tools = std::make_unique<DatabaseTools>(source, target, [this](const QString &line) { log << line; });
        // Has to come before the tables are made, as the statements below already run on both
        // connections.
        tools->prepare(SourceEntry, TargetEntry);
        const DBAdapter &adapter = DBAdapter::getInstance();
        // The tools create tables in the target only, so the source gets its own straight from the
        // adapter.
        adapter.createTables(&source, QString(), SqlDialect::forConnectionType(source.GetConnectionType()));
        tools->createTables();
        source.setUseAddSlashes(true);
        // Guests get 250 rows and the other tables three. At the 100 rows that pageQuery() asks
        // for, the guests take two full pages and half of a third.
        for (DBTable table = 0; table < TableCount; ++table)
            for (int n = 1; n <= (table == DBTables::CU ? 250 : 3); ++n)
                insertRow(source, table, n);
        // Creating tables reports a failed statement in the log, so a broken set-up is looked for
        // there.
        ASSERT_TRUE(log.filter(QStringLiteral("SQL-Fehler")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
        // From here on the log holds only what the test itself causes, which the checks by
        // position and by count rely on.
        log.clear();
    }

    void TearDown() override
    {
        // The tools work on both connections, so they go before these are closed.
        tools.reset();
        source.SetConnectionActive(false);
        target.SetConnectionActive(false);
    }

    // Members are destroyed from the last to the first, so the connections go before the databases
    // they were open on, and the folder goes last.
    ScopedProgramFolder folder;
    std::unique_ptr<TestDatabase> sourceDb;
    std::unique_ptr<TestDatabase> targetDb;
    KxSQL source;
    KxSQL target;
    std::unique_ptr<DatabaseTools> tools;
    QStringList log;
};

TEST_P(DatabaseToolsTest, CopiesEveryTableWholeWithNullsAndAwkwardTexts)
{
    // Taken before the transfer and compared with both sides after it, so a copy that altered its
    // source would be noticed too.
    std::vector<QStringList> before;
    for (DBTable table = 0; table < TableCount; ++table)
        before.push_back(tableRows(source, table));

    EXPECT_TRUE(tools->transfer());

    for (DBTable table = 0; table < TableCount; ++table) {
        EXPECT_EQ(tableRows(source, table), before[table]) << "source changed: " << table;
        EXPECT_EQ(tableRows(target, table), before[table]) << "table " << table;
    }
    EXPECT_EQ(before[DBTables::CU].size(), 250);
    // The stay lengths the target's engine keeps for its index are those of the copied rows.
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // Both sides are read from the target: what the engine keeps for the index against the
    // difference worked out afresh from the two dates.
    EXPECT_EQ(columnRows(target, DBTables::AS, {SearchIndexes::stayLength(target, dictionary)}),
              columnRows(target, DBTables::AS, {QStringLiteral("a.end_date - a.start_date")}));
    const qsizetype cuStart = log.indexOf(QStringLiteral("Beginne Transfer der Tabelle cu..."));
    // indexOf() gives -1 for a missing line, and the positions counted from it below would then be
    // wrong.
    ASSERT_GE(cuStart, 0);
    // Each row has a line of its own, so row n stands n lines after the start of the table, and
    // the closing line follows at 251.
    EXPECT_EQ(log.at(cuStart + 1), QStringLiteral("Zeile 1 eingefügt..."));
    EXPECT_EQ(log.at(cuStart + 250), QStringLiteral("Zeile 250 eingefügt..."));
    EXPECT_EQ(log.at(cuStart + 251), QStringLiteral("Fertig."));
    EXPECT_EQ(log.last(), QStringLiteral("Transfer wurde beendet"));
}

// A target holding an agency's own data is left as it is: nothing is copied, the log names the
// tables that hold it, and the tools to empty it are what the target needs.
TEST_P(DatabaseToolsTest, AGuestAlreadyInTheTargetLeavesTheTargetAsItIs)
{
    // The source has a guest 7 as well. The single row counted below shows that the guest was
    // neither removed nor joined by others.
    insertRow(target, DBTables::CU, 7);

    EXPECT_FALSE(tools->transfer());

    EXPECT_TRUE(tools->targetNeedsEmptying());
    EXPECT_EQ(tableRows(target, DBTables::CU).size(), 1);
    for (DBTable table = 0; table < TableCount; ++table) {
        if (table != DBTables::CU)
            EXPECT_TRUE(tableRows(target, table).isEmpty()) << "table " << table;
    }
    EXPECT_TRUE(log.filter(QStringLiteral("Beginne Transfer der Tabelle")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Die Zieldatenbank enthält bereits Daten (Tabellen: cu). Bitte leeren Sie "
                                            "ihre Tabellen zuerst mit \"Tabellen leeren\" oder wählen Sie eine neue "
                                            "Datenbank.")))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({QStringLiteral("Abgebrochen; es wurde nichts übertragen."),
                                                    QStringLiteral("Transfer wurde mit Fehler beendet!")}));
}

TEST_P(DatabaseToolsTest, AStopDuringATableKeepsNothing)
{
    // The log callback is handed over before the object it has to stop exists. It therefore goes
    // through this pointer, which is set right after the construction and before any line can
    // match.
    DatabaseTools *running = nullptr;
    DatabaseTools stopping(source, target, [&](const QString &line) {
        log << line;
        // Only the guests have more than three rows, so row 150 is one of theirs and falls in the
        // second page of 100.
        if (line == QStringLiteral("Zeile 150 eingefügt...") &&
            log.contains(QStringLiteral("Beginne Transfer der Tabelle cu...")))
            running->requestStop();
    });
    running = &stopping;
    stopping.prepare(SourceEntry, TargetEntry);

    EXPECT_FALSE(stopping.transfer());

    // Tells a stopped transfer from one refused for data in the target: here nothing is left that
    // would have to be emptied.
    EXPECT_FALSE(stopping.targetNeedsEmptying());
    // The 150 guests already inserted must be gone again, and so must the rows of any table copied
    // before them.
    for (DBTable table = 0; table < TableCount; ++table)
        EXPECT_TRUE(tableRows(target, table).isEmpty()) << "table " << table;
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({QStringLiteral("Abgebrochen; es wurde nichts übertragen."),
                                                    QStringLiteral("Transfer wurde mit Fehler beendet!")}));
}

TEST_P(DatabaseToolsTest, EmptyingAndDroppingReachEveryTable)
{
    // Gives the tables rows first, as emptying tables that hold nothing would prove nothing.
    tools->transfer();
    tools->emptyTables();
    for (DBTable table = 0; table < TableCount; ++table)
        EXPECT_TRUE(tableRows(target, table).isEmpty()) << "table " << table;
    EXPECT_EQ(log.last(), QStringLiteral("Tabellen geleert."));
    tools->dropTables();
    // A query on a table that no longer exists fails, which is how the dropping is seen.
    EXPECT_FALSE(target.Query(QStringLiteral("SELECT * FROM cu")));
}

TEST_P(DatabaseToolsTest, ScriptLinesAreLoggedAndEmptyOnesNotRun)
{
    tools->runLines({QStringLiteral("DELETE FROM gl"), QString(),
                     QStringLiteral("INSERT INTO gl (identifier, val) VALUES ('K', 'V')")});
    // The empty line appears in the log in its place although no statement is run for it.
    EXPECT_EQ(log, QStringList({QStringLiteral("DELETE FROM gl"), QString(),
                                QStringLiteral("INSERT INTO gl (identifier, val) VALUES ('K', 'V')"),
                                QStringLiteral("Fertig.")}));
    // The set-up fills only the source, so this one row comes from the script.
    EXPECT_EQ(tableRows(target, DBTables::GL).size(), 1);
}

// A statement that fails ends its operation: its error is logged with the statement, then what was
// done before it, and never "Fertig."; the statements after it are not run.
TEST_P(DatabaseToolsTest, AFailingStatementEndsTheOperationAndSaysWhatWasDoneBefore)
{
    // Puts rows into the target, so that it can be seen which of the deletions below took effect.
    ASSERT_TRUE(tools->transfer());
    const auto failed = [this](const QString &statement) {
        return log.filter(QStringLiteral("SQL-Fehler bei Zieldatenbank: ")).size() == 1 &&
               log.contains(QStringLiteral("Fehlgeschlagene Anweisung: ") + statement);
    };

    log.clear();
    // The first statement succeeds, the second names a table that does not exist, and the third
    // must not be reached.
    EXPECT_FALSE(tools->runLines({QStringLiteral("DELETE FROM gl"), QStringLiteral("DELETE FROM keine_tabelle"),
                                  QStringLiteral("DELETE FROM cu")}));
    EXPECT_TRUE(failed(QStringLiteral("DELETE FROM keine_tabelle"))) << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Fertig.")));
    EXPECT_FALSE(log.contains(QStringLiteral("DELETE FROM cu")));
    // Counts only the statements that succeeded. Their effect stays: gl is empty, while the guests
    // are all there.
    EXPECT_EQ(log.last(), QStringLiteral("Abgebrochen; zuvor ausgeführt: 1 Anweisung."));
    EXPECT_TRUE(tableRows(target, DBTables::GL).isEmpty());
    EXPECT_EQ(tableRows(target, DBTables::CU).size(), 250);

    // The guest invoices' table gone: emptying and dropping stop there, after the bookings.
    ASSERT_TRUE(target.Execute(QStringLiteral("DROP TABLE ai")));
    // Emptying runs first and clears a, then dropping removes a; both stop at ai. Wrapping the
    // lambdas in std::function gives the two pairs one type, which the braced list needs.
    for (const auto &[run, done] :
         {std::pair{std::function<void()>([this] { tools->emptyTables(); }), QStringLiteral("geleert")},
          std::pair{std::function<void()>([this] { tools->dropTables(); }), QStringLiteral("gelöscht")}}) {
        log.clear();
        run();
        // One check serves both rounds, so either statement is accepted.
        EXPECT_TRUE(failed(QStringLiteral("DELETE FROM ai")) || failed(QStringLiteral("DROP TABLE ai")))
            << log.join(u'\n').toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Fertig.")));
        EXPECT_FALSE(log.contains(QStringLiteral("Tabellen geleert.")));
        EXPECT_EQ(log.last(), QStringLiteral("Abgebrochen; zuvor %1: a.").arg(done));
        EXPECT_EQ(tableRows(target, DBTables::CU).size(), 250) << "the tables after it are untouched";
    }

    // The bookings' and invoices' tables are gone now: creating makes them again and stops at the
    // removed bookings' table, which is still there.
    log.clear();
    tools->createTables();
    EXPECT_EQ(log.filter(QStringLiteral("Fehlgeschlagene Anweisung: CREATE TABLE ar ")).size(), 1)
        << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Fertig.")));
    // Creating starts with a and ai, which were dropped above, and fails at ar, which the dropping
    // never reached.
    EXPECT_EQ(log.last(), QStringLiteral("Abgebrochen; zuvor erstellt: a, ai."));
}

// A target made before invoices kept the mark of their print: every row of every table arrives,
// the invoices without the mark, and the log names the column the target lacks, once.
TEST_P(DatabaseToolsTest, IntoATargetMadeBeforeAColumnEveryRowIsCopiedAndTheColumnNamed)
{
    // Taken from the target's connection, as the column is removed there and engines differ in how
    // they do this.
    const SqlDialect &dialect = SqlDialect::forConnectionType(target.GetConnectionType());
    ASSERT_TRUE(target.Execute(dialect.dropColumnStatement(QStringLiteral("ai"), QStringLiteral("printed"))));
    // Reads the invoices by the columns that both sides have, since asking the target for the
    // removed one would fail.
    const auto withoutPrinted = [](KxSQL &sql) {
        QStringList columns;
        for (const auto &[key, field] : DBAdapter::getInstance().getTableFields(DBTables::AI)) {
            if (field.column != QStringLiteral("printed"))
                columns << field.column;
        }
        return columnRows(sql, DBTables::AI, columns);
    };

    EXPECT_TRUE(tools->transfer()) << log.join(u'\n').toStdString();

    for (DBTable table = 0; table < TableCount; ++table) {
        if (table != DBTables::AI)
            EXPECT_EQ(tableRows(target, table), tableRows(source, table)) << "table " << table;
    }
    EXPECT_EQ(withoutPrinted(target), withoutPrinted(source));
    // Two empty results would also be equal, so the number of rows is checked as well.
    EXPECT_EQ(withoutPrinted(target).size(), 3);
    // Comparing with a list of one entry shows that the column is named once and not again for
    // each of the three invoices.
    EXPECT_EQ(
        log.filter(QStringLiteral("keine Spalte")),
        QStringList(QStringLiteral(
            "Die Zieldatenbank hat in der Tabelle ai keine Spalte printed; diese Werte werden nicht übertragen.")));
    EXPECT_EQ(log.last(), QStringLiteral("Transfer wurde beendet"));
}

// A source whose index step has not run since the upgrade still holds the column of the former
// index of other rates, which its engine keeps set: the copy leaves it to the target's engine
// without a word, as the columns of the indexes of today.
TEST_P(DatabaseToolsTest, TheFormerColumnOfOtherRatesIsLeftToTheEngineWithoutAWord)
{
    const SqlDialect &dialect = SqlDialect::forConnectionType(source.GetConnectionType());
    // Run on the source alone, so that its table has a column the target does not have, as in the
    // test before.
    for (const QString &statement :
         dialect.missingExpressionIndexStatements(formerOtherRateIndex(DBAdapter::getInstance()), false, false))
        ASSERT_TRUE(source.Execute(statement)) << statement.toStdString();

    EXPECT_TRUE(tools->transfer()) << log.join(u'\n').toStdString();

    EXPECT_EQ(tableRows(target, DBTables::AS), tableRows(source, DBTables::AS));
    // There the missing column had to be named; here no such line may appear, as no value of the
    // agency is lost.
    EXPECT_EQ(log.filter(QStringLiteral("keine Spalte")), QStringList());
    EXPECT_EQ(log.last(), QStringLiteral("Transfer wurde beendet"));
}

// "Tabellen erstellen" whose search-index statement the target refuses, however the refusal
// comes (here thrown out of the statement, the index taken back as a refusing server leaves it):
// the statement and its reason are logged, the other indexes made, and the end says that not all
// indexes were made, never "Fertig.".
TEST_P(DatabaseToolsTest, CreatingTablesWhoseIndexIsRefusedSaysWhichStatementFailed)
{
    // Creating stops at a table that is already there, so the tables from the set-up have to go
    // first.
    tools->dropTables();
    log.clear();
    const QString refused = QStringLiteral("a_rentobject_end_date");
    // The statements that drop the index run through the same hook and contain the same name.
    // Without this flag the hook would call itself again for each of them.
    bool takingBack = false;
    // Called once a statement has run, so the index exists by then and has to be dropped before
    // the error is thrown.
    target.OnExecuteComplete = [&](KxSQL *sql, const QString &statement) {
        if (takingBack || !statement.contains(refused))
            return;
        takingBack = true;
        for (const QString &drop : sql->dialect().dropIndexStatements(refused, QStringLiteral("a"), false))
            sql->Execute(drop);
        takingBack = false;
        throw KxSqlError(QStringLiteral("injected refusal"));
    };

    tools->createTables();

    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    target.OnExecuteComplete = nullptr;
    const QStringList failed = log.filter(QStringLiteral("Fehlgeschlagene Anweisung: "));
    // A refused index does not end the operation as a refused table does, yet only the one
    // statement may be reported.
    ASSERT_EQ(failed.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(failed.first().contains(QStringLiteral("a_rentobject_end_date")));
    EXPECT_TRUE(log.contains(QStringLiteral("SQL-Fehler bei Zieldatenbank: injected refusal")));
    EXPECT_FALSE(log.contains(QStringLiteral("Fertig.")));
    EXPECT_EQ(log.last(), QStringLiteral("Abgebrochen; die Tabellen wurden erstellt, ihre Indizes nicht alle."));
}

// Pairs each engine with each, itself included and in both directions, so two engines give four
// pairs.
std::vector<EnginePair> enginePairs()
{
    std::vector<EnginePair> pairs;
    for (const QString &from : TestDatabase::engines())
        for (const QString &to : TestDatabase::engines())
            pairs.emplace_back(from, to);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseToolsTest, ::testing::ValuesIn(enginePairs()),
                         [](const ::testing::TestParamInfo<EnginePair> &info) {
                             // Puts both engine names into the name of the test, where GoogleTest
                             // takes only letters, digits and underscores.
                             return (info.param.first + QStringLiteral("To") + info.param.second).toStdString();
                         });

// Each page is a query of its own, and SQL promises no order without ORDER BY. Rows could then
// turn up on two pages or on none.
TEST(DatabaseToolsPaging, PagesFollowTheSourceDialectInAFixedOrder)
{
    // Offset 200 is the start of the third page. Firebird wants the page in front of the columns,
    // the other two at the end.
    EXPECT_EQ(DatabaseTools::pageQuery(QStringLiteral("Firebird"), DBTables::CU, 200),
              QStringLiteral("SELECT FIRST 100 SKIP 200 * FROM cu ORDER BY guest_id"));
    EXPECT_EQ(DatabaseTools::pageQuery(QStringLiteral("MySQL"), DBTables::CU, 200),
              QStringLiteral("SELECT * FROM cu ORDER BY guest_id LIMIT 100 OFFSET 200"));
    // This table is ordered by four columns together, where the others need one.
    EXPECT_EQ(DatabaseTools::pageQuery(QStringLiteral("SQLite"), DBTables::NCA, 0),
              QStringLiteral("SELECT * FROM nca ORDER BY start_date,end_date,app,lck LIMIT 100 OFFSET 0"));
    EXPECT_EQ(DatabaseTools::pageQuery(QStringLiteral("SQLite"), DBTables::GL, 0),
              QStringLiteral("SELECT * FROM gl ORDER BY identifier LIMIT 100 OFFSET 0"));
}

} // namespace

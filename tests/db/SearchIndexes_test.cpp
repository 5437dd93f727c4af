#include "db/SearchIndexes.h"

#include "db/KxDataSet.h"
#include "db/SearchIndexFailures.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"
#include "support/FormerIndexes.h"
#include "support/MainConnectionTest.h"
#include "support/QueryPlans.h"
#include "support/SchemaLacks.h"
#include "support/SqliteIndexNames.h"

#include <QRegularExpression>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

class SearchIndexesTest : public ProgramTablesTest {
protected:
    QStringList missingNames()
    {
        QStringList names;
        for (const SearchIndexes::Index &index : SearchIndexes::missing(*mainSql, DBAdapter::getInstance()))
            names << index.name;
        return names;
    }
};

// A new database holds every index, on every engine; one from before some of them lacks just those,
// which are built one after the other, each announced with its number and their count.
TEST_P(SearchIndexesTest, OnlyTheIndexesTheDatabaseLacksAreBuiltEachAnnounced)
{
    EXPECT_EQ(missingNames(), QStringList());
    if (!mainSql->dialect().createsSearchIndexes())
        return;
    for (const auto &[name, table] : {std::pair{QStringLiteral("a_stay_length"), QStringLiteral("a")},
                                      std::pair{QStringLiteral("oi_company_id"), QStringLiteral("oi")}}) {
        for (const QString &statement : mainSql->dialect().dropIndexStatements(name, table, true))
            ASSERT_TRUE(mainSql->Execute(statement));
    }
    EXPECT_EQ(missingNames(), QStringList({"oi_company_id", "a_stay_length"}));

    QList<std::pair<int, int>> announced;
    SearchIndexes::create(*mainSql, SearchIndexes::missing(*mainSql, DBAdapter::getInstance()),
                          [&announced](int number, int count) {
                              announced << std::pair{number, count};
                          });
    EXPECT_EQ(announced, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Two workstations start after the upgrade at once: each found the same indexes lacking, and the
// one that builds second finds them made by the other meanwhile. That is no failure: the indexes
// are there, whoever made them.
TEST_P(SearchIndexesTest, IndexesAnotherWorkstationMadeMeanwhileAreNoFailure)
{
    if (!mainSql->dialect().createsSearchIndexes())
        return;
    for (const auto &[name, table] : {std::pair{QStringLiteral("a_stay_length"), QStringLiteral("a")},
                                      std::pair{QStringLiteral("a_company_id"), QStringLiteral("a")},
                                      std::pair{QStringLiteral("oi_company_id"), QStringLiteral("oi")}}) {
        for (const QString &statement : mainSql->dialect().dropIndexStatements(name, table, true))
            ASSERT_TRUE(mainSql->Execute(statement));
    }
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QList<SearchIndexes::Index> lacking = SearchIndexes::missing(*mainSql, dictionary);
    ASSERT_EQ(lacking.size(), 3);

    ErrorRecorder otherErrors;
    const std::unique_ptr<KxSQL> otherWorkstation = connect(otherErrors);
    ASSERT_TRUE(otherWorkstation);
    EXPECT_TRUE(SearchIndexes::createMissing(*otherWorkstation, dictionary).isEmpty());

    for (const SearchIndexes::Failure &failure : SearchIndexes::create(*mainSql, lacking))
        ADD_FAILURE() << failure.index.toStdString() << ": " << failure.reason.toStdString();
    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// A database another tool made without the schema's own indexes gets them from the index step,
// named as the script names them, and only once: a second step finds none missing and builds none.
TEST_P(SearchIndexesTest, TheSchemasOwnIndexesADatabaseLacksAreBuiltOnce)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const SqlDialect &dialect = mainSql->dialect();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    QStringList dropped;
    for (const char *key : {"START_DATE", "CUSTOMER"}) {
        const QString column = dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
        const bool scripted = !dialect.indexStatement(bookings, column).isEmpty();
        dropped << (scripted ? column : bookings + u'_' + column);
        for (const QString &statement : dialect.dropIndexStatements(dropped.last(), bookings, false))
            ASSERT_TRUE(mainSql->Execute(statement));
    }
    const auto indexCount = [&] {
        EXPECT_TRUE(mainSql->Query(dialect.indexNamesQuery()));
        return mainSql->getDataSet().recordCount();
    };
    const int lacking = indexCount();
    EXPECT_EQ(missingNames(), QStringList({dropped[1], dropped[0]}));

    SearchIndexes::createMissing(*mainSql, dictionary);
    SearchIndexes::createMissing(*mainSql, dictionary);

    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_EQ(indexCount(), lacking + 2);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The index of every booking's rate an earlier version built is dropped by the index step, once:
// no read uses it any more, and every write of a booking would keep it up.
TEST_P(SearchIndexesTest, TheFormerIndexOfRatesIsDroppedOnce)
{
    const SqlDialect &dialect = mainSql->dialect();
    if (!dialect.createsSearchIndexes())
        GTEST_SKIP() << "the engine keeps no indexes of the program's own";
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString former = bookings + QStringLiteral("_net");
    ASSERT_TRUE(mainSql->Execute(dialect.missingIndexStatement(
        former, bookings, {dictionary.getFieldName(DBTables::AS, QStringLiteral("NET"))})));
    const auto holdsFormer = [&] {
        EXPECT_TRUE(mainSql->Query(dialect.indexNamesQuery()));
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.field(0).asString().trimmed().compare(former, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(holdsFormer());
    EXPECT_EQ(missingNames(), QStringList{former});

    EXPECT_TRUE(SearchIndexes::createMissing(*mainSql, dictionary).isEmpty());

    EXPECT_FALSE(holdsFormer());
    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The index of the bookings of other rates by their numbers an earlier version built goes with the
// column that held its values and what kept that set: the step builds its successor by arrival,
// drops it once, and the bookings are written on as before.
TEST_P(SearchIndexesTest, TheFormerIndexOfOtherRatesIsDroppedWithItsColumnOnce)
{
    const SqlDialect &dialect = mainSql->dialect();
    if (!dialect.createsSearchIndexes())
        GTEST_SKIP() << "the engine keeps no indexes of the program's own";
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const IndexedExpression formerIndex = formerOtherRateIndex(dictionary);
    const QString former = formerIndex.name;
    const QString successor = bookings + QStringLiteral("_other_rate_arrival");
    for (const QString &statement : dialect.dropIndexStatements(successor, bookings, true))
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
    for (const QString &statement : dialect.missingExpressionIndexStatements(formerIndex, false, false))
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
    const auto indexNames = [&] {
        QStringList names;
        EXPECT_TRUE(mainSql->Query(dialect.indexNamesQuery()));
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.field(0).asString().trimmed().toLower();
        return names;
    };
    ASSERT_TRUE(indexNames().contains(former));
    EXPECT_EQ(missingNames(), QStringList({successor, former}));

    EXPECT_TRUE(SearchIndexes::createMissing(*mainSql, dictionary).isEmpty());

    EXPECT_FALSE(indexNames().contains(former));
    EXPECT_TRUE(indexNames().contains(successor));
    EXPECT_FALSE(mainSql->probe(QStringLiteral("SELECT %1 FROM %2").arg(former, bookings)));
    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_TRUE(
        mainSql->Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (1, 16, %6, %6)")
                             .arg(bookings, column("ID"), column("NET"), column("START_DATE"), column("END_DATE"))
                             .arg(SearchIndexes::NineteenPercentFrom)));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// An engine refuses to drop a column that an index, an indexed expression or a column holding one
// depends on: the program's own indexes on it go first, those on the table's other columns stay,
// and the index step builds the rest again where the column is back.
TEST_P(SearchIndexesTest, AColumnDropTakesTheSearchIndexesOnItAlong)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    for (const char *key : {"COMPANY_ID", "END_DATE"}) {
        const QString column = dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
        SCOPED_TRACE(column.toStdString());
        for (const QString &statement : SearchIndexes::releasing(*mainSql, dictionary, bookings, column))
            ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
        EXPECT_TRUE(mainSql->Execute(mainSql->dialect().dropColumnStatement(bookings, column))) << mainErrors.told();
        EXPECT_TRUE(mainSql->Execute(
            mainSql->dialect().addColumnStatement(bookings, column, dictionary.getTableFields(DBTables::AS).at(key))));
    }
    EXPECT_EQ(missingNames(),
              QStringList({bookings + QStringLiteral("_rentobject_end_date"), bookings + QStringLiteral("_company_id"),
                           bookings + QStringLiteral("_stay_length")}));
    SearchIndexes::createMissing(*mainSql, dictionary);
    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The index of stay lengths built on a table of bookings from before reads those bookings by their
// stays, and those written afterwards, by the program's inserts and updates; a column the engine
// keeps for it is none of the table's stored columns.
TEST_P(SearchIndexesTest, TheStayLengthsOfRowsFromBeforeAndAfterTheIndexAreRead)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    for (const QString &statement : mainSql->dialect().dropIndexStatements(bookings + "_stay_length", bookings, true))
        ASSERT_TRUE(mainSql->Execute(statement));
    const QList<std::pair<int, int>> stays{{1, 7}, {2, 400}, {3, -50}, {4, 60}};
    for (const auto &[id, nights] : stays) {
        insertRow(DBTables::AS, {{"N:ID", QString::number(id)},
                                 {"N:START_DATE", "1700000000"},
                                 {"N:END_DATE", QString::number(1700000000 + nights * 86400)}});
    }
    SearchIndexes::createMissing(*mainSql, dictionary);
    insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1800000000"}});
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = 2")
                                     .arg(bookings, column("END_DATE"), column("START_DATE"), column("ID"))));
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE %1 SET %2 = 1600000000 WHERE %3 = 1")
                                     .arg(bookings, column("START_DATE"), column("ID"))));

    const QString length = SearchIndexes::stayLength(*mainSql, dictionary);
    ASSERT_TRUE(mainSql->Select(bookings, column("ID"),
                                QStringLiteral("WHERE %1 > %2 OR %1 < -%2 ORDER BY %3")
                                    .arg(length, QString::number(42 * 86400), column("ID"))));
    QStringList found;
    KxDataSet &rows = mainSql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        found << rows.field(0).asString();
    EXPECT_EQ(found, QStringList({"1", "3", "4", "5"}));
    EXPECT_FALSE(TableColumns::has(*mainSql, bookings, bookings + QStringLiteral("_stay_length")));
    EXPECT_TRUE(missingNames().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The ids of the bookings whose stay is longer than six weeks, read as the period reads do.
QStringList longStayIds(KxSQL &sql)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString length = SearchIndexes::stayLength(sql, dictionary);
    const QString id = dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"));
    QStringList found;
    if (!sql.Select(dictionary.getTableName(DBTables::AS), id,
                    QStringLiteral("WHERE %1 > %2 ORDER BY %3").arg(length, QString::number(42 * 86400), id)))
        return {QStringLiteral("<refused>")};
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        found << rows.field(0).asString();
    return found;
}

// Firebird keeps the stay lengths by a trigger: an addition a start left incomplete.
class FirebirdStayLengths : public SearchIndexesTest {
protected:
    // Until the next step the reads use the plain stay length and find every long stay; the step
    // completes the addition, every row's value is right, and the reads use its index.
    void expectTheStepToCompleteTheStayLengths(const QStringList &longStays)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString stayLength = dictionary.getTableName(DBTables::AS) + QStringLiteral("_stay_length");
        SearchIndexes::readWholeAdditions(*mainSql, dictionary);
        EXPECT_EQ(SearchIndexes::stayLength(*mainSql, dictionary), "a.end_date - a.start_date");
        EXPECT_EQ(longStayIds(*mainSql), longStays);
        EXPECT_EQ(missingNames(), QStringList({stayLength}));

        EXPECT_TRUE(SearchIndexes::createMissing(*mainSql, dictionary).isEmpty());

        EXPECT_EQ(missingNames(), QStringList());
        EXPECT_EQ(SearchIndexes::stayLength(*mainSql, dictionary), "a." + stayLength);
        EXPECT_EQ(longStayIds(*mainSql), longStays);
        ASSERT_TRUE(
            mainSql->Query("SELECT COUNT(*) FROM a WHERE a_stay_length IS DISTINCT FROM end_date - start_date"));
        EXPECT_EQ(mainSql->getDataSet().field(0).asString(), "0");
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    }
};

// A Firebird trigger of stay lengths dropped while bookings were written and changed: until the
// next start the reads use the plain stay length and find the long stays; the next start's step
// makes the trigger again and fills the lengths the rows lack, and the reads use the index again.
TEST_P(FirebirdStayLengths, ATriggerDroppedWhileRowsWereWrittenIsMadeAgainAndTheLengthsFilled)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString stayLength = bookings + QStringLiteral("_stay_length");
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1700604800"}});
    insertRow(DBTables::AS, {{"N:ID", "2"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1760000000"}});
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("DROP TRIGGER ") + stayLength));
    // Another workstation writes a long stay and makes a short one long.
    insertRow(DBTables::AS, {{"N:ID", "3"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1740000000"}});
    updateRows(DBTables::AS, {{"N:END_DATE", "1750000000"}}, QStringLiteral("WHERE assignment_id = 1"));

    expectTheStepToCompleteTheStayLengths(QStringList({"1", "2", "3"}));
}

// A Firebird build of stay lengths stopped once the index of the empty column was made, while
// bookings were written: until the next start the reads use the plain stay length and find every
// long stay; the next start fills the rows, keys far apart included, and the reads use the index.
TEST_P(FirebirdStayLengths, AFillStoppedHalfWayIsNotReadAndTheNextStepCompletesIt)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString stayLength = bookings + QStringLiteral("_stay_length");
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1760000000"}});
    insertRow(DBTables::AS, {{"N:ID", "30000"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1700604800"}});
    insertRow(DBTables::AS, {{"N:ID", "70001"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1750000000"}});
    for (const QString &statement : mainSql->dialect().dropIndexStatements(stayLength, bookings, true))
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
    const QList<SearchIndexes::Index> missing = SearchIndexes::missing(*mainSql, dictionary);
    const auto index = std::find_if(missing.begin(), missing.end(),
                                    [&](const SearchIndexes::Index &each) { return each.name == stayLength; });
    ASSERT_NE(index, missing.end());
    const qsizetype indexMade =
        index->statements.indexOf(QStringLiteral("CREATE INDEX %1 ON %2(%1)").arg(stayLength, bookings));
    ASSERT_GT(indexMade, 0);
    for (const QString &statement : index->statements.first(indexMade + 1))
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
    insertRow(DBTables::AS, {{"N:ID", "2"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1740000000"}});

    expectTheStepToCompleteTheStayLengths(QStringList({"1", "2", "70001"}));
    ASSERT_TRUE(mainSql->Query("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME LIKE '%FILLING'"));
    EXPECT_EQ(mainSql->getDataSet().field(0).asString(), "0") << "the filling trigger was left";
}

// The step run by a user who may only write rows: each refused statement comes back with its index,
// its table and the database's reason, whether the connection's error event records refusals or
// throws them, and none reaches that event; the message names them and what they mean; the reads
// of stay lengths and companies use the plain columns and are answered.
TEST_P(SearchIndexesTest, TheStepsRefusalsComeBackToBeToldAndTheReadsFallBack)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QList<SchemaLack> lacks = schemaLacks(*mainSql, dictionary);
    if (lacks.isEmpty())
        GTEST_SKIP() << "the engine keeps no users";
    for (const QString &statement : lacks.first().statements)
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:START_DATE", "1700000000"}, {"N:END_DATE", "1760000000"}});
    const RowsOnlyUser user(*db, *connection, *mainSql);
    ASSERT_EQ(user.unavailableReason(), QString());
    for (const bool throwing : {false, true}) {
        SCOPED_TRACE(throwing ? "throwing handler" : "recording handler");
        std::unique_ptr<KxSQL> rows = user.connect();
        ASSERT_TRUE(rows);
        int reported = 0;
        rows->OnError = [&reported, throwing](KxSQL *, const KxSqlError &error, const QString &) {
            ++reported;
            if (throwing)
                throw error;
        };
        const QList<SearchIndexes::Failure> failures = SearchIndexes::createMissing(*rows, dictionary);
        EXPECT_EQ(reported, 0);
        ASSERT_FALSE(failures.isEmpty());
        const auto stayLength = std::find_if(failures.begin(), failures.end(), [](const SearchIndexes::Failure &f) {
            return f.index == QStringLiteral("a_stay_length");
        });
        ASSERT_NE(stayLength, failures.end());
        EXPECT_EQ(stayLength->table, "a");
        EXPECT_FALSE(stayLength->statement.isEmpty());
        EXPECT_FALSE(stayLength->reason.trimmed().isEmpty());
        const QString message = SearchIndexFailures::message(failures, dictionary);
        EXPECT_TRUE(message.startsWith("Folgende Suchindizes konnten in der Datenbank nicht angelegt werden:"));
        EXPECT_TRUE(message.contains("- a_stay_length (Tabelle a): " + stayLength->statement.simplified()));
        EXPECT_TRUE(message.contains("  Grund: " + stayLength->reason.trimmed()));
        EXPECT_TRUE(
            message.contains("Die Suche nach freien Zeiträumen, der Belegungsplan und die Statistiken finden "
                             "lange Aufenthalte ohne diesen Index; sie bleiben langsamer, bis er angelegt ist."));
        EXPECT_EQ(SearchIndexes::stayLength(*rows, dictionary), "a.end_date - a.start_date");
        EXPECT_EQ(longStayIds(*rows), QStringList({"1"}));
        EXPECT_EQ(SearchIndexes::company(*rows, dictionary, DBTables::AS), "company_id");
        EXPECT_EQ(reported, 0);
    }
    EXPECT_TRUE(SearchIndexes::createMissing(*mainSql, dictionary).isEmpty());
    EXPECT_TRUE(missingNames().isEmpty());
}

// The start asks the catalogue for the missing indexes; on a whole database the reads after it
// rely on the additions without asking it again.
TEST_P(SearchIndexesTest, AfterTheMissingIndexesAreKnownTheReadsAskTheCatalogueNoMore)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    std::unique_ptr<KxSQL> start = mainSql->clone();
    ASSERT_TRUE(SearchIndexes::missing(*start, dictionary).isEmpty());
    QStringList selects;
    start->OnQueryComplete = [&selects](KxSQL *, const QString &statement) { selects << statement; };
    const QString stayLength = SearchIndexes::stayLength(*start, dictionary);
    EXPECT_EQ(selects, QStringList());
    // As a connection that asks the catalogue itself reads it.
    EXPECT_EQ(stayLength, SearchIndexes::stayLength(*mainSql->clone(), dictionary));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SearchIndexesTest);
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(FirebirdStayLengths, TestDatabase::Firebird);

class SqliteIndexBuild : public SearchIndexesTest {
protected:
    int setting(const char *pragma)
    {
        return mainSql->Query(QStringLiteral("PRAGMA ") + QLatin1String(pragma))
                   ? mainSql->getDataSet().field(0).asInteger()
                   : -1;
    }
    // The page cache's size and the file's mapping.
    std::pair<int, int> settings() { return {setting("cache_size"), setting("mmap_size")}; }

    QStringList indexNames() { return sqliteIndexNames(*mainSql); }

    void drop(const QStringList &indexes)
    {
        for (const QString &index : indexes)
            ASSERT_TRUE(mainSql->Execute("DROP INDEX " + index));
    }
};

// SQLite sorts an index's keys in memory of the page cache's size: the build runs with SQLite's
// default and reads the tables through a mapping of the file; the session's large cache for the
// lists, without a mapping, is back afterwards, also after a refused index, and every index is
// there.
TEST_P(SqliteIndexBuild, IndexesAreBuiltWithTheDefaultSortMemoryThroughAMappingAndTheSessionIsSetBack)
{
    const std::pair<int, int> session = settings();
    ASSERT_EQ(session, std::pair(-65536, 0));
    const QStringList held = indexNames();
    const QStringList dropped{"a_stay_length", "a_start_date", "oi_company_id"};
    drop(dropped);
    QList<SearchIndexes::Index> indexes = SearchIndexes::missing(*mainSql, DBAdapter::getInstance());
    ASSERT_EQ(indexes.size(), dropped.size());
    indexes.insert(1, {"refused", "gone", {"x"}, false, {"CREATE INDEX refused ON gone(x)"}});

    QList<std::pair<int, int>> whileBuilding;
    const QList<SearchIndexes::Failure> failures =
        SearchIndexes::create(*mainSql, indexes, [&](int, int) { whileBuilding << settings(); });

    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].index, "refused");
    ASSERT_EQ(whileBuilding.size(), 4);
    for (const std::pair<int, int> &building : whileBuilding) {
        EXPECT_EQ(building.first, -2000);
        EXPECT_GT(building.second, 0);
    }
    EXPECT_EQ(settings(), session);
    EXPECT_TRUE(missingNames().isEmpty());
    QStringList sorted = indexNames();
    sorted.sort();
    QStringList expected = held;
    expected.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// A table's INTEGER PRIMARY KEY is the rowid its own tree is ordered by: SQLite finds a row by it,
// several, a range in order and the greatest without any index, so the step builds none on it. A
// column of a table another tool made as a plain integer, or keyed by more columns, gets its index.
TEST_P(SqliteIndexBuild, NoIndexIsBuiltOnTheRowidWhichTheTableIsSearchedByItself)
{
    const QStringList held = indexNames();
    for (const char *rowKey : {"a_assignment_id", "cu_guest_id", "pa_payment_id", "pc_priceclass_id"})
        EXPECT_FALSE(held.contains(QLatin1String(rowKey))) << rowKey;
    ASSERT_TRUE(
        mainSql->Execute("INSERT INTO a (assignment_id, rentobject, start_date) VALUES (7, 1, 10), (8, 1, 20)"));
    const QList<std::pair<QString, QString>> byKey{
        {"SELECT * FROM a WHERE assignment_id = 7", "SEARCH a USING INTEGER PRIMARY KEY (rowid=?)"},
        {"SELECT * FROM a WHERE assignment_id IN (7, 8)", "SEARCH a USING INTEGER PRIMARY KEY (rowid=?)"},
        {"SELECT * FROM a WHERE assignment_id > 7 ORDER BY assignment_id",
         "SEARCH a USING INTEGER PRIMARY KEY (rowid>?)"},
        {"SELECT MAX(assignment_id) FROM a", "SEARCH a"},
        {"SELECT * FROM cu WHERE guest_id = 3", "SEARCH cu USING INTEGER PRIMARY KEY (rowid=?)"},
    };
    for (const auto &[statement, search] : byKey)
        EXPECT_EQ(planLines(*mainSql, statement, {"SCAN", "SEARCH", "USE TEMP B-TREE"}, ""), QStringList({search}))
            << statement.toStdString();
    // The count reads the narrowest index, as it would have read the rowid's.
    const QStringList count = planLines(*mainSql, "SELECT COUNT(*) FROM a", {"SCAN"}, "");
    ASSERT_EQ(count.size(), 1);
    EXPECT_TRUE(count[0].startsWith("SCAN a USING COVERING INDEX ")) << count[0].toStdString();
    EXPECT_EQ(mainSql->Query("SELECT MAX(assignment_id) FROM a") ? mainSql->getDataSet().field(0).asInteger() : 0, 8);

    ASSERT_TRUE(mainSql->Execute("DROP TABLE pc"));
    ASSERT_TRUE(mainSql->Execute("CREATE TABLE pc (priceclass_id Int)"));
    ASSERT_TRUE(mainSql->Execute("DROP TABLE pcd"));
    ASSERT_TRUE(mainSql->Execute("CREATE TABLE pcd (priceclass_details_id Integer, other Int, "
                                 "PRIMARY KEY (priceclass_details_id, other))"));
    EXPECT_EQ(missingNames(), QStringList({"pc_priceclass_id", "pcd_priceclass_details_id"}));
    EXPECT_TRUE(SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance()).isEmpty());
    EXPECT_TRUE(missingNames().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Built beside the user's work, the indexes come in the order the start reads them: first those
// the chart's load cannot do without (the objects by name, the bookings by object and end), then
// the long stays, which it finds among its objects' stays to come meanwhile, then those its
// bookings' payments are read through (the bookings by invoice, the payments of bookings and of
// invoices), then those of the checks of the bookings, then every other.
TEST_P(SqliteIndexBuild, InStartOrderTheChartsIndexesComeFirstThenItsPaymentsThenTheChecksThenTheOthers)
{
    drop(indexNames().filter(QRegularExpression("^(a|ro|pa|oi)_")));
    const QList<SearchIndexes::Index> ordered =
        SearchIndexes::inStartOrder(SearchIndexes::missing(*mainSql, DBAdapter::getInstance()));
    QStringList names;
    for (const SearchIndexes::Index &index : ordered)
        names << index.name;
    const qsizetype chart = SearchIndexes::readUpTo(ordered, SearchIndexes::ReadAtStart::ByChart);
    const qsizetype chartOnceBuilt = SearchIndexes::readUpTo(ordered, SearchIndexes::ReadAtStart::ByChartOnceBuilt);
    const qsizetype payments = SearchIndexes::readUpTo(ordered, SearchIndexes::ReadAtStart::ByChartsPayments);
    const qsizetype checks = SearchIndexes::readUpTo(ordered, SearchIndexes::ReadAtStart::ByChecks);
    QStringList readByChart = names.mid(0, chart);
    readByChart.sort();
    EXPECT_EQ(readByChart, QStringList({"a_rentobject_end_date", "ro_name"}));
    EXPECT_EQ(names.mid(chart, chartOnceBuilt - chart), QStringList({"a_stay_length"}));
    QStringList readForPayments = names.mid(chartOnceBuilt, payments - chartOnceBuilt);
    readForPayments.sort();
    EXPECT_EQ(readForPayments, QStringList({"a_invoice_id", "pa_assignment_id", "pa_invoice_id"}));
    QStringList readByChecks = names.mid(payments, checks - payments);
    readByChecks.sort();
    EXPECT_EQ(readByChecks, QStringList({"a_imported_invoice", "a_other_rate_arrival"}));
    EXPECT_TRUE(names.mid(checks).contains("a_company_id"));
    EXPECT_EQ(names.size(), SearchIndexes::missing(*mainSql, DBAdapter::getInstance()).size());
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(SqliteIndexBuild, TestDatabase::SQLite);

class FirebirdIndexWeighing : public SearchIndexesTest {
protected:
    // The indexes Firebird still holds as weighed on an empty table, by their tables.
    QStringList unweighedTables()
    {
        QStringList tables;
        EXPECT_TRUE(mainSql->Query(mainSql->dialect().unweighedIndexesQuery()));
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            tables << rows.field(1).asString().trimmed().toLower();
        tables.removeDuplicates();
        return tables;
    }

    // The statements a weighing of the start runs.
    QStringList weighing()
    {
        QStringList statements;
        mainSql->OnExecuteComplete = [&statements](KxSQL *, const QString &statement) { statements << statement; };
        EXPECT_TRUE(SearchIndexes::weighUnweighed(*mainSql).isEmpty());
        mainSql->OnExecuteComplete = nullptr;
        return statements;
    }
};

// Every start weighs the indexes Firebird weighed on an empty table; one whose table is still
// empty would be weighed empty again, so a start on an agency with empty tables ran a statement
// for each of their indexes every time. Only the indexes of a table filled since are weighed.
TEST_P(FirebirdIndexWeighing, OnlyTheIndexesOfTablesHoldingRowsAreWeighed)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString payments = dictionary.getTableName(DBTables::PA);
    const QString invoices = dictionary.getTableName(DBTables::AI);
    ASSERT_TRUE(unweighedTables().contains(payments));
    EXPECT_EQ(weighing(), QStringList());

    ASSERT_TRUE(mainSql->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)")
                                     .arg(payments, dictionary.getFieldName(DBTables::PA, QStringLiteral("ID")))));
    const QStringList statements = weighing();
    EXPECT_FALSE(statements.isEmpty());
    for (const QString &statement : statements)
        EXPECT_TRUE(statement.startsWith(QStringLiteral("SET STATISTICS INDEX "))) << statement.toStdString();
    const QStringList unweighed = unweighedTables();
    EXPECT_FALSE(unweighed.contains(payments));
    EXPECT_TRUE(unweighed.contains(invoices));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(FirebirdIndexWeighing, TestDatabase::Firebird);

} // namespace

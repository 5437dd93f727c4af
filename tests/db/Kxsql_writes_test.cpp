/*
 * Writes to small tables through the component's insert, update, delete, builder, prepared and
 * plain execute calls, then checks what is stored, which completion events fire, which errors are
 * reported and how many rows are counted. Each test starts with an empty table cu and escaping
 * switched on. Completion handlers append to the shared list events, while reported failures
 * gather in errors; both accumulate, so a test clears them where earlier entries would blur its
 * result. The last fixture is run for Firebird alone and uses a second connection that writes
 * between the start of a transaction and its own update.
 */
#include "support/KxsqlEngineTest.h"

#include "db/KxSqlConflictHold.h"
#include "db/KxSqlTransaction.h"
#include "support/DatabaseOutage.h"

namespace {

// Once C++ has read its escapes, the text is a\b;c"d'e – Grüße with a single backslash. The quote
// and backslash test the literal's escaping, the semicolon a split into two statements, and the
// dash and umlauts the character encoding.
const QString Tricky = QStringLiteral("a\\b;c\"d'e – Grüße");

class KxsqlWrites : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before sql is used.
        if (IsSkipped() || HasFailure())
            return;
        createTable("CREATE TABLE cu (ID INTEGER, NAME VARCHAR(100), CITY VARCHAR(100))");
        sql->setUseAddSlashes(true);
        // The prefix keeps the kind of event next to its text, so one list shows both which
        // handlers ran and in what order.
        sql->OnInsertComplete = [this](KxSQL *, const QString &text) { events << "insert: " + text; };
        sql->OnUpdateComplete = [this](KxSQL *, const QString &text) { events << "update: " + text; };
        sql->OnDeleteComplete = [this](KxSQL *, const QString &text) { events << "delete: " + text; };
    }

    // The argument is whatever follows the table name, not only a condition. A caller that passes
    // its own WHERE clause loses the sorting by ID and should not rely on the order of the rows.
    QStringList names(const QString &where = "ORDER BY ID")
    {
        QStringList read;
        // The marker entry keeps a refused select from passing for an empty table.
        if (!sql->Select("cu", "NAME", where))
            return {"<select failed>"};
        KxDataSet &rows = sql->getDataSet();
        for (rows.first(); !rows.eof() && !rows.isEmpty(); rows.next())
            read << rows.fieldByName("NAME").asString();
        return read;
    }

    // The table name between the engine's own quoting signs, as generated statements contain it;
    // the expected event texts are compared exactly and need it.
    QString table() const { return sql->SQLTableSign() + "cu" + sql->SQLTableSign(); }

    QStringList events;
};

// Every way a value goes in stores it unchanged, whatever the engine's escaping rule.
TEST_P(KxsqlWrites, ValueWithBackslashSemicolonAndQuotesIsStoredAndReadBackUnchanged)
{
    // The prefix N: marks a column whose value is written as a bare number. It does not reach the
    // statement: N:ID with the value 2 gives (ID,NAME) VALUES (2,'b').
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"1", Tricky}, ""));
    // The one-column form cannot set an ID as well, so the row starts with a null ID and the next
    // statement makes it row 2.
    ASSERT_TRUE(sql->Insert("cu", "NAME", Tricky, ""));
    ASSERT_TRUE(sql->Execute("UPDATE cu SET ID = 2 WHERE ID IS NULL"));
    // Rows 3 and 4 go in with a plain x; what they test is the update that replaces it, by the
    // one-column form for row 3 and by the list form for row 4.
    const int builder = sql->CreateInsertQuery();
    sql->AddToInsertQuery(builder, "N:ID", "3");
    sql->AddToInsertQuery(builder, "NAME", "x");
    ASSERT_TRUE(sql->ExecuteInsertQuery(builder, "cu", ""));
    sql->FreeInsertQuery(builder);
    ASSERT_TRUE(sql->Update("cu", "NAME", Tricky, "WHERE ID = 3"));
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"4", "x"}, ""));
    ASSERT_TRUE(sql->Update("cu", QStringList{"NAME"}, QStringList{Tricky}, "WHERE ID = 4"));
    // quotedValue() supplies the surrounding quotes too, so the text is joined into the statement
    // without any.
    ASSERT_TRUE(sql->Execute("INSERT INTO cu (ID, NAME) VALUES (5, " + sql->quotedValue(Tricky) + ")"));
    EXPECT_EQ(names(), QStringList(5, Tricky));
    // The same literal must also match in a condition, not just survive being stored.
    EXPECT_EQ(names("WHERE NAME = " + sql->quotedValue(Tricky)).size(), 5);
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// A caller that switches escaping off and escapes itself gets its value stored once escaped;
// one that forgets to escape cannot break out of the literal.
TEST_P(KxsqlWrites, EscapingOffNeitherEscapesTwiceNorLetsAValueOut)
{
    sql->setUseAddSlashes(false);
    // Row 1 arrives already escaped and row 2 raw, yet both have to read back as the same text.
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"1", sql->addSlashes(Tricky)}, ""));
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"2", Tricky}, ""));
    // If the first quote ended the literal, the statement would carry three values for two columns
    // and fail; reading the text back whole shows that it stayed one value.
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"3", "x', 'y') --"}, ""));
    EXPECT_EQ(names(), QStringList({Tricky, Tricky, "x', 'y') --"}));
}

// One call that must fail, with the tag and message it must report. The label only names the case
// in a failed check.
struct FailureCase {
    const char *label;
    std::function<bool(KxSQL &)> operation;
    QString where;
    QString message; // empty: the driver's text
};

const QList<FailureCase> &failureCases()
{
    static const QList<FailureCase> cases{
        {"insert, lists of different length",
         [](KxSQL &s) {
             return s.Insert("cu", QStringList{"N:ID", "NAME", "CITY"}, QStringList{"1", "a"}, "");
         },
         "KXSQL: INSERT_KEY_VALUE_COUNT_NOT_EQUAL", "Key-count != val-count!"},
        {"update, lists of different length",
         [](KxSQL &s) {
             return s.Update("cu", QStringList{"NAME"}, QStringList{"a", "b"}, "");
         },
         "KXSQL: UPDATE_KEY_VALUE_COUNT_NOT_EQUAL", "Key-count != val-count!"},
        {"insert, empty key in the middle",
         [](KxSQL &s) {
             // Keys and values are equal in number here, so the count check passes and the empty
             // key alone is left to refuse.
             return s.Insert("cu", QStringList{"N:ID", "", "CITY"}, QStringList{"1", "a", "b"}, "");
         },
         "KXSQL: INSERT_EMPTY_KEY", "KXSQL: INSERT_EMPTY_KEY"},
        {"update, empty key in the middle",
         [](KxSQL &s) {
             // The list form's tag lacks the prefix that its message and the one-column form's tag
             // carry. Tags are compared exactly, so the difference matters.
             return s.Update("cu", QStringList{"", "CITY"}, QStringList{"a", "b"}, "");
         },
         "UPDATE_EMPTY_KEY", "KXSQL: UPDATE_EMPTY_KEY"},
        {"one-column insert, empty key", [](KxSQL &s) { return s.Insert("cu", "", "a", ""); },
         "KXSQL: INSERT_EMPTY_KEY", "KXSQL: INSERT_EMPTY_KEY"},
        {"one-column update, empty key", [](KxSQL &s) { return s.Update("cu", "", "a", ""); },
         "KXSQL: UPDATE_EMPTY_KEY", "KXSQL: UPDATE_EMPTY_KEY"},
        {"insert, numeric value empty",
         [](KxSQL &s) {
             // An empty number is refused instead of being written as null or zero, and the
             // message names the column without its N: prefix.
             return s.Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"", "a"}, "");
         },
         "KXSQL: INSERT", "KXSQL: INSERT: der Wert der Spalte ID ist keine Zahl"},
        {"update, numeric value holding a statement",
         [](KxSQL &s) { return s.Update("cu", QStringList{"N:ID"}, QStringList{"1; DELETE FROM cu"}, ""); },
         "KXSQL: UPDATE", "KXSQL: UPDATE: der Wert der Spalte ID ist keine Zahl"},
        {"insert, no columns", [](KxSQL &s) { return s.Insert("cu", QStringList{}, QStringList{}, ""); },
         "KXSQL: INSERT", "KXSQL: INSERT: keine Spalten angegeben"},
        {"insert refused by the database",
         [](KxSQL &s) {
             // Only the server can find this fault, and each engine words it differently, so the
             // expected message stays empty and the tag alone is compared.
             return s.Insert("cu", QStringList{"N:ID", "NOSUCHCOLUMN"}, QStringList{"1", "a"}, "");
         },
         "KXSQL: INSERT", ""},
        {"one-column update refused", [](KxSQL &s) { return s.Update("nothere", "NAME", "a", ""); }, "KXSQL: UPDATE",
         ""},
        {"delete refused", [](KxSQL &s) { return s.Delete("nothere", ""); }, "KXSQL: DELETE", ""},
    };
    return cases;
}

// Every error tag: reported once, no completion event, nothing written.
TEST_P(KxsqlWrites, FailuresReportTheirTagsAndWriteNothing)
{
    // Several failing updates have no condition, so if one ran after all it would change this row.
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"9", "stays"}, ""));
    events.clear();
    for (const FailureCase &c : failureCases()) {
        errors.clear();
        EXPECT_FALSE(c.operation(*sql)) << c.label;
        // Stops the test here because the next checks read the first entry, which an empty list
        // does not have.
        ASSERT_EQ(errors.errors().size(), 1) << c.label;
        EXPECT_EQ(errors.errors()[0].where, c.where) << c.label;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(errors.errors()[0].message, c.message) << c.label;
        }
        // A failed call sets the count back: before the first case it was 1, from the insert
        // above.
        EXPECT_EQ(sql->rowsAffected(), 0) << c.label;
    }
    EXPECT_TRUE(events.isEmpty()) << events.join("\n").toStdString();
    EXPECT_EQ(names(), QStringList{"stays"});
}

// With the switch off, the list forms answer true and fire their event with the full statement but
// leave the table alone, while the one-column update still runs. So row 2 and the name c never
// arrive, but the city Rom does.
TEST_P(KxsqlWrites, DoInsertOffFiresTheListFormsEventsAndRunsOnlyTheOneColumnForms)
{
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"1", "a"}, ""));
    events.clear();
    sql->setDoInsert(false);
    EXPECT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"2", "b"}, ""));
    EXPECT_TRUE(sql->Update("cu", QStringList{"NAME"}, QStringList{"c"}, "WHERE ID = 1"));
    EXPECT_TRUE(sql->Update("cu", "CITY", "Rom", "WHERE ID = 1"));
    // The insert text ends in a blank even though its last argument is empty; the comparison is
    // exact.
    EXPECT_EQ(events, QStringList({"insert: INSERT INTO " + table() + " (ID,NAME) VALUES (2,'b') ",
                                   "update: UPDATE " + table() + " SET NAME='c' WHERE ID = 1",
                                   "update: UPDATE " + table() + " SET CITY='Rom' WHERE ID = 1"}));
    // The statements that were not run are not queued for later either.
    EXPECT_TRUE(sql->getExecuteDirectCache().isEmpty());
    EXPECT_EQ(names(), QStringList{"a"});
    ASSERT_TRUE(sql->Select("cu", "CITY", "WHERE ID = 1"));
    EXPECT_EQ(sql->getDataSet().fieldByName("CITY").asString(), "Rom");
}

TEST_P(KxsqlWrites, BuilderRunsAsOftenAsAskedUntilFreed)
{
    const int builder = sql->CreateUpdateQuery();
    sql->AddToUpdateQuery(builder, "CITY", "Rom");
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"1", "a"}, ""));
    // The call is refused with 3 as its second argument and must leave the builder usable, as the
    // two runs after it show.
    EXPECT_FALSE(sql->ExecuteQuery(builder, 3, "cu", ""));
    EXPECT_TRUE(sql->ExecuteUpdateQuery(builder, "cu", "WHERE ID = 1"));
    EXPECT_TRUE(sql->ExecuteUpdateQuery(builder, "cu", "WHERE ID = 1"));
    // Running a builder does not empty it: both runs give the same complete statement.
    EXPECT_EQ(events.count("update: UPDATE " + table() + " SET CITY='Rom' WHERE ID = 1"), 2);
    sql->FreeUpdateQuery(builder);
    EXPECT_FALSE(sql->ExecuteUpdateQuery(builder, "cu", "WHERE ID = 1"));
}

TEST_P(KxsqlWrites, RowsAffectedCountsTheRowsTheLastWriteMatched)
{
    for (int id = 1; id <= 4; ++id)
        ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{QString::number(id), "a"}, ""));
    // The count belongs to the last statement alone, 1 and not the 4 rows of the loop.
    EXPECT_EQ(sql->rowsAffected(), 1);
    ASSERT_TRUE(sql->Update("cu", "NAME", "b", "WHERE ID <= 3"));
    EXPECT_EQ(sql->rowsAffected(), 3);
    // A compare-and-set whose value is already there still counts its row.
    ASSERT_TRUE(sql->Update("cu", QStringList{"NAME"}, QStringList{"b"}, "WHERE ID = 1 AND NAME = 'b'"));
    EXPECT_EQ(sql->rowsAffected(), 1);
    // Row 1 already holds b, so nothing matches. The call still succeeds, and only the count of 0
    // tells a caller that its compare-and-set lost.
    ASSERT_TRUE(sql->Update("cu", QStringList{"NAME"}, QStringList{"c"}, "WHERE ID = 1 AND NAME = 'a'"));
    EXPECT_EQ(sql->rowsAffected(), 0);
    // Removes rows 3 and 4, which leaves two rows for the unconditional update that follows.
    ASSERT_TRUE(sql->Delete("cu", "WHERE ID > 2"));
    EXPECT_EQ(sql->rowsAffected(), 2);
    ASSERT_TRUE(sql->Execute("UPDATE cu SET CITY = 'x'"));
    EXPECT_EQ(sql->rowsAffected(), 2);
    EXPECT_FALSE(sql->Execute("UPDATE nothere SET CITY = 'x'"));
    EXPECT_EQ(sql->rowsAffected(), 0);
    // With this cache on, Execute answers true but counts 0 rows, so the count says nothing about
    // what the statement matches.
    sql->setUseExecuteDirectCache(true);
    ASSERT_TRUE(sql->Execute("UPDATE cu SET CITY = 'y'"));
    EXPECT_EQ(sql->rowsAffected(), 0);
}

// A statement prepared once writes each row with its own values, bound as they are: no escaping
// rule touches them, a number stays a number and a null a null. A refused row is reported as
// Execute's refusals are, after the rows before it.
TEST_P(KxsqlWrites, APreparedStatementWritesEachRowWithItsValuesUnescaped)
{
    const QString insert = QStringLiteral("INSERT INTO cu (ID, NAME, CITY) VALUES (?, ?, ?)");
    ASSERT_TRUE(sql->ExecutePrepared(insert, {{qlonglong(1), Tricky, QStringLiteral("Köln")},
                                              {qlonglong(2), QStringLiteral("b"), QVariant()},
                                              {qlonglong(3), QStringLiteral("c"), QStringLiteral("Rom")}}));
    // Here the count covers all rows of the call, unlike a series of single inserts.
    EXPECT_EQ(sql->rowsAffected(), 3);
    EXPECT_EQ(events, QStringList());
    EXPECT_EQ(names(), QStringList({Tricky, "b", "c"}));
    // An empty text in place of the null would not be found by this condition.
    ASSERT_TRUE(sql->Select("cu", "ID", "WHERE CITY IS NULL"));
    EXPECT_EQ(sql->getDataSet().fieldByName("ID").asInteger(), 2);

    createTable("CREATE TABLE pk (ID INTEGER NOT NULL PRIMARY KEY)");
    // The third row repeats key 1 and is refused. Rows 1 and 2 stay and row 4 is not tried, hence
    // the count of 2 below.
    EXPECT_FALSE(sql->ExecutePrepared(QStringLiteral("INSERT INTO pk (ID) VALUES (?)"),
                                      {{qlonglong(1)}, {qlonglong(2)}, {qlonglong(1)}, {qlonglong(3)}}));
    ASSERT_EQ(errors.errors().size(), 1);
    EXPECT_EQ(errors.errors()[0].where, "KXSQL: EXECUTE");
    ASSERT_TRUE(sql->Query("SELECT COUNT(*) FROM pk"));
    EXPECT_EQ(sql->getDataSet().field(0).asInteger(), 2);
    EXPECT_FALSE(sql->ExecutePrepared(QStringLiteral("INSERT INTO nothere (ID) VALUES (?)"), {{qlonglong(5)}}));
    EXPECT_EQ(errors.errors().size(), 2);
}

// A suite of its own lets the conflict test run on one engine while keeping the table and handlers
// of KxsqlWrites.
class KxsqlWritesOnFirebird : public KxsqlWrites {};

// Two workstations set the same counter: on Firebird the later update conflicts with the one
// committed since its transaction began. Work that takes such a conflict for the lost race it is
// holds it back: the update counts no row, as on the other engines, and nothing is reported, also
// when the work gives up on it: its own failed answer tells it, and no refusal ends the program.
TEST_P(KxsqlWritesOnFirebird, AnUpdateConflictHeldBackCountsNoRowAndReachesNoErrorHandler)
{
    ASSERT_TRUE(sql->Insert("cu", QStringList{"N:ID", "NAME"}, QStringList{"1", "0"}, ""));
    const std::unique_ptr<KxSQL> other = connection->connect();
    ASSERT_TRUE(other);

    // The transaction has to begin before the other connection writes; begun afterwards, it would
    // see the new value and meet no conflict.
    KxSqlTransaction transaction(*sql);
    ASSERT_TRUE(transaction.isActive());
    ASSERT_TRUE(other->Update("cu", "NAME", "1", "WHERE ID = 1 AND NAME = '0'"));
    EXPECT_EQ(other->rowsAffected(), 1);
    {
        // The inner block ends the hold before the errors are checked, so a report made while it
        // is destroyed would be noticed too.
        KxSqlConflictHold lostRace(*sql);
        EXPECT_FALSE(sql->Update("cu", "NAME", "1", "WHERE ID = 1 AND NAME = '0'"));
        EXPECT_EQ(sql->rowsAffected(), 0);
        EXPECT_TRUE(sql->lastFailureWasUpdateConflict());
        EXPECT_EQ(toldByOutage([&] { lostRace.failed(); }), QString());
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    // The transaction cannot be committed after the conflict, and the value that remains is the
    // other connection's.
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(names(), QStringList{"1"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlWrites);

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(KxsqlWritesOnFirebird, TestDatabase::Firebird);

} // namespace

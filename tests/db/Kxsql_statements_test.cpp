/*
 * Runs statements through a KxSQL component on the engines the suite is instantiated for, and
 * compares what the call returns, what the current result then holds and which events were raised.
 * Tests fill the table first and hook the events afterwards, so the recorded list starts with the
 * statement under test. The component keeps one current result, and later statements replace or
 * end it; much of the checking is about what remains of it. The last part uses a second connection
 * in its own thread to provoke an update conflict on Firebird.
 */
#include "support/KxsqlEngineTest.h"

#include "db/KxSqlNoAnswer.h"

#include <QSqlQuery>
#include <QThread>
#include <future>
#include <thread>

namespace {

class KxsqlStatements : public KxsqlEngineTest {
protected:
    // The birthdays lie above 2147483647, the largest signed 32-bit value, so reading them needs
    // asLargeInt. An ASSERT that fails in here returns from this helper, not from the calling
    // test.
    void createGuests()
    {
        createTable("CREATE TABLE cu (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), BIRTHDAY BIGINT)");
        for (int id = 1; id <= 5; ++id) {
            // arg(id) replaces both %1 markers at once, and the second arg fills %2: id 4 gives
            // (4, 'Gast 4', 4102444804).
            ASSERT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME, BIRTHDAY) VALUES (%1, 'Gast %1', %2)")
                                         .arg(id)
                                         .arg(4102444800LL + id)));
        }
    }

    // Completions and errors share one list, so a comparison checks their order as well as their
    // text.
    QStringList events;
    // Called after createGuests, whose inserts would otherwise stand in the list too.
    void recordEvents()
    {
        sql->OnSelectComplete = [this](KxSQL *, const QString &text) { events << "select: " + text; };
        sql->OnExecuteComplete = [this](KxSQL *, const QString &text) { events << "execute: " + text; };
        sql->OnCommandComplete = [this](KxSQL *, const QString &text) { events << "command: " + text; };
        sql->OnError = [this](KxSQL *, const KxSqlError &, const QString &where) { events << "error: " + where; };
    }
};

TEST_P(KxsqlStatements, SelectReadsFieldsRegardlessOfCaseAndWithATablePrefix)
{
    createGuests();
    recordEvents();
    // The event carries the assembled statement: with a clause it ends in ";", with an empty
    // clause it ends right after the table name, as the failing and the cached select below
    // expect.
    ASSERT_TRUE(sql->Select("cu", "ID, NAME, BIRTHDAY", "WHERE ID >= 4 ORDER BY ID"));
    const QString table = sql->SQLTableSign() + "cu" + sql->SQLTableSign();
    EXPECT_EQ(events, QStringList{"select: SELECT ID, NAME, BIRTHDAY FROM " + table + " WHERE ID >= 4 ORDER BY ID;"});
    ASSERT_TRUE(sql->isDataAvailable());
    EXPECT_EQ(sql->getRecordCount(), 2);

    KxDataSet &rows = sql->getDataSet();
    QStringList read;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Subtracting the ID gives the same number for both rows, 4102444804 - 4 = 4102444800,
        // which a value cut to 32 signed bits would miss.
        read << rows.fieldByName("name").asString() + "/" + rows.fieldByName("cu.Name").asString() + "/" +
                    QString::number(rows.fieldByName("CU.BIRTHDAY").asLargeInt() - rows.fieldByName("Id").asInteger());
    }
    EXPECT_EQ(read, QStringList({"Gast 4/Gast 4/4102444800", "Gast 5/Gast 5/4102444800"}));
    EXPECT_TRUE(errors.errors().isEmpty());
}

TEST_P(KxsqlStatements, RecordCountCountsTheWholeResultAndReturnsToItsFirstRow)
{
    createGuests();
    ASSERT_TRUE(sql->Select("cu", "*", "ORDER BY ID"));
    KxDataSet &rows = sql->getDataSet();
    // Four steps from the first row reach ID 5. Counting then moves the cursor back to ID 1, so a
    // loop over the rows that asks for the count loses its place.
    for (int i = 0; i < 4; ++i)
        rows.next();
    EXPECT_EQ(rows.fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(sql->getRecordCount(), 5);
    EXPECT_EQ(rows.fieldByName("ID").asInteger(), 1);

    // An empty result is still a result: its count is 0 without an error, unlike the count after a
    // failed select.
    ASSERT_TRUE(sql->Select("cu", "*", "WHERE ID > 99"));
    EXPECT_FALSE(sql->isDataAvailable());
    EXPECT_EQ(sql->getRecordCount(), 0);
    EXPECT_TRUE(errors.errors().isEmpty());
}

TEST_P(KxsqlStatements, ClientDataSetGivesItsOwnCountAndMinusOneWithoutResult)
{
    createGuests();
    sql->setUseClientDataSet(true);
    // No select has run yet, so -1 tells "no result" apart from a result of 0 rows.
    EXPECT_EQ(sql->getRecordCount(), -1);
    ASSERT_TRUE(sql->Select("cu", "*", "ORDER BY ID"));
    // Here the count leaves the cursor alone: after one step the row is ID 2, and it still is
    // after counting 5.
    sql->getDataSet().next();
    EXPECT_EQ(sql->getRecordCount(), 5);
    EXPECT_EQ(sql->getDataSet().fieldByName("ID").asInteger(), 2);
    // A write reconnects first on the dbExpress back end, and works on both.
    ASSERT_TRUE(sql->Execute("DELETE FROM cu WHERE ID = 1"));
    ASSERT_TRUE(sql->Select("cu", "*", ""));
    EXPECT_EQ(sql->getRecordCount(), 4);
    EXPECT_TRUE(errors.errors().isEmpty());
}

TEST_P(KxsqlStatements, ExecuteAndCommandRunAndReportCompletion)
{
    createGuests();
    recordEvents();
    EXPECT_TRUE(sql->Execute("DELETE FROM cu WHERE ID = 1"));
    EXPECT_TRUE(sql->Command("UPDATE cu SET NAME = 'Neu' WHERE ID = 2"));
    // Execute and Command report the text as it was passed in, without an added ";".
    EXPECT_EQ(events, QStringList({"execute: DELETE FROM cu WHERE ID = 1",
                                   "command: UPDATE cu SET NAME = 'Neu' WHERE ID = 2"}));
    // ID 1 is deleted, so of the two IDs asked for only the renamed row is left.
    ASSERT_TRUE(sql->Select("cu", "NAME", "WHERE ID <= 2"));
    EXPECT_EQ(sql->getRecordCount(), 1);
    EXPECT_EQ(sql->getDataSet().fieldByName("NAME").asString(), "Neu");
}

TEST_P(KxsqlStatements, FailedStatementsReportTheirOperationsTag)
{
    createGuests();
    recordEvents();
    EXPECT_FALSE(sql->Execute("INSERT INTO nothere (ID) VALUES (1)"));
    EXPECT_FALSE(sql->Command("UPDATE nothere SET ID = 1"));
    EXPECT_FALSE(sql->Select("nothere", "*", ""));
    // A failed select leaves no result: counting it is an error of its own.
    EXPECT_FALSE(sql->isDataAvailable());
    EXPECT_EQ(sql->getRecordCount(), 0);
    const QString table = sql->SQLTableSign() + "nothere" + sql->SQLTableSign();
    // A failed Select raises its error first and then its completion as well, while Execute and
    // Command raise the error alone. The last entry comes from getRecordCount, which returns 0 and
    // reports the absent result.
    EXPECT_EQ(events, QStringList({"error: KXSQL: EXECUTE", "error: KXSQL: COMMAND", "error: KXSQL: SELECT",
                                   "select: SELECT * FROM " + table, "error: KXSQL: GETRECORDCOUNT"}));
}

TEST_P(KxsqlStatements, ErrorMessagesCarryTheDriversText)
{
    sql->Execute("SELEC 1");
    // Must stop the test on a mismatch, because the next line reads element 0.
    ASSERT_EQ(errors.errors().size(), 1);
    EXPECT_FALSE(errors.errors()[0].message.isEmpty());
}

TEST_P(KxsqlStatements, QueryTellsARefusalAndOpensTheResultOnSuccess)
{
    createGuests();
    recordEvents();
    // A refused query is told, and leaves no result, not even the one before it: no caller
    // reads the earlier rows as its answer.
    ASSERT_TRUE(sql->Query("SELECT NAME FROM cu"));
    EXPECT_FALSE(sql->Query("SELECT * FROM nothere"));
    // The first query's rows were open until here; the refusal has closed them. The successful
    // query added no event, so the error stands alone in the list.
    EXPECT_FALSE(sql->getDataSet().isActive());
    EXPECT_EQ(events, QStringList{"error: KXSQL: QUERY"});
    events.clear();

    // A probe is a check whose refusal is its answer: false, and nothing told.
    EXPECT_TRUE(sql->probe("SELECT NAME FROM cu"));
    // Probing a missing table gives the same false as Query but leaves the event list empty, so a
    // caller must look at the return value.
    EXPECT_FALSE(sql->probe("SELECT * FROM nothere"));
    EXPECT_FALSE(sql->getDataSet().isActive());
    EXPECT_TRUE(events.isEmpty());

    // A smaller result after a larger one holds its own rows only.
    ASSERT_TRUE(sql->Query("SELECT NAME FROM cu"));
    EXPECT_TRUE(sql->Query("SELECT NAME FROM cu WHERE ID = 3"));
    EXPECT_TRUE(sql->isDataAvailable());
    // Five rows came before this one; a count of 1 shows that none of them was carried over.
    EXPECT_EQ(sql->getDataSet().recordCount(), 1);
    EXPECT_EQ(sql->getDataSet().fieldByName("NAME").asString(), "Gast 3");
    EXPECT_TRUE(events.isEmpty());
}

TEST_P(KxsqlStatements, StatementWithoutResultEndsTheCurrentResult)
{
    createGuests();
    ASSERT_TRUE(sql->Select("cu", "*", ""));
    ASSERT_TRUE(sql->Execute("DELETE FROM cu WHERE ID = 5"));
    // A caller that still needs rows must read them before it executes a write on the same
    // component.
    EXPECT_FALSE(sql->getDataSet().isActive());
}

TEST_P(KxsqlStatements, CacheCollectsStatementsAndReportsThemAtOnce)
{
    createGuests();
    recordEvents();
    sql->setUseExecuteDirectCache(true);
    // With the cache on, a statement is added to the list and reported as complete but does not
    // run. True here means collected, not done.
    EXPECT_TRUE(sql->Execute("DELETE FROM cu"));
    EXPECT_TRUE(sql->Select("cu", "*", ""));
    const QString table = sql->SQLTableSign() + "cu" + sql->SQLTableSign();
    EXPECT_EQ(sql->getExecuteDirectCache(), QStringList({"DELETE FROM cu", "SELECT * FROM " + table}));
    EXPECT_EQ(events, QStringList({"execute: DELETE FROM cu", "select: SELECT * FROM " + table}));

    sql->setUseExecuteDirectCache(false);
    ASSERT_TRUE(sql->Select("cu", "*", ""));
    // All 5 rows are still there: the collected DELETE did not run, neither when it was cached nor
    // when the cache was switched off.
    EXPECT_EQ(sql->getRecordCount(), 5);
}

TEST_P(KxsqlStatements, ComponentsShareTheDatabaseThroughTheConnectionFile)
{
    createGuests();
    // The second component takes back end and connection file from the first and finds a row that
    // the first one inserted.
    KxSQL second;
    second.setUseZeos(sql->UseZeos());
    second.SetConnectionFile(sql->ConnectionFile());
    ASSERT_TRUE(second.Select("cu", "NAME", "WHERE ID = 2"));
    EXPECT_EQ(second.getDataSet().fieldByName("NAME").asString(), "Gast 2");
}

// A suite of its own, so that it can be instantiated for Firebird alone. It inherits the helpers,
// but not the tests of KxsqlStatements.
class KxsqlStatementsOnFirebird : public KxsqlStatements {};

// Another workstation holds the row and commits while this one waits for it: on Firebird the
// update then fails with the update conflict, which is thrown as another workstation's change and
// reaches the trace with its status line, not the error handler.
TEST_P(KxsqlStatementsOnFirebird, ConflictingUpdateOnFirebirdIsToldAsAChangeElsewhere)
{
    createTable("CREATE TABLE nci (ID INTEGER NOT NULL PRIMARY KEY, VAL INTEGER)");
    ASSERT_TRUE(sql->Execute("INSERT INTO nci (ID, VAL) VALUES (1, 0)"));
    // Lets the main thread wait until the other one has updated the row; without it the update
    // below could come first and meet no conflict.
    std::promise<void> holding;
    std::thread otherWorkstation([&] {
        {
            // Opened inside the thread because a Qt database connection may be used only by the
            // thread that created it. The inner block ends the handle's life before
            // removeDatabase, which needs the connection to be out of use.
            QSqlDatabase other = db->open("otherWorkstation");
            other.transaction();
            QSqlQuery(other).exec("UPDATE nci SET VAL = 1 WHERE ID = 1");
            holding.set_value();
            // Holds the row long enough for the main thread's update to run into it; the commit
            // then turns that wait into a conflict.
            QThread::msleep(500);
            other.commit();
        }
        QSqlDatabase::removeDatabase("otherWorkstation");
    });
    holding.get_future().wait();
    KxSqlError thrown("");
    try {
        sql->Execute("UPDATE nci SET VAL = 2 WHERE ID = 1");
    } catch (const KxSqlNoAnswer &told) {
        thrown = told;
    }
    // The thread has to be joined before its promise and the fixture's database go out of scope.
    otherWorkstation.join();
    EXPECT_EQ(thrown.kind(), SqlFailureKind::Conflict);
    EXPECT_TRUE(thrown.message().endsWith("\nISC ERROR CODE:335544336")) << thrown.message().toStdString();
    EXPECT_TRUE(errors.errors().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(KxsqlStatements);

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(KxsqlStatementsOnFirebird, TestDatabase::Firebird);

} // namespace

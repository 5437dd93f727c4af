/*
 * Checks the SQL text and the error judgements that SqlDialect gives for a connection type, with
 * no database opened. Each test gets its dialect from forConnectionType() and compares the answer
 * with a literal, so a changed blank or semicolon is a failure too. Errors and fields are built by
 * hand and handed in, the way a driver or a schema would supply them. Types that match no engine
 * are covered as well: they still get a usable dialect, without a driver name. The tests share no
 * state and can run in any order.
 */
#include "db/SqlDialect.h"

#include "db/DBField.h"

#include <QSqlError>
#include <gtest/gtest.h>

namespace {

// The match respects upper and lower case: "firebird" and "MYSQL" are treated like the unknown
// "Oracle". The call still returns a dialect for them, one with an empty driver name and the
// escape rule for backslashes and doubled quotes.
TEST(SqlDialect, IsChosenByTheExactConnectionType)
{
    EXPECT_EQ(SqlDialect::forConnectionType("MySQL").qtDriver(), "QMYSQL");
    EXPECT_EQ(SqlDialect::forConnectionType("SQLite").qtDriver(), "QSQLITE");
    EXPECT_EQ(SqlDialect::forConnectionType("Firebird").qtDriver(), "QIBASE");
    for (const char *other : {"", "firebird", "MYSQL", "Oracle"}) {
        EXPECT_EQ(SqlDialect::forConnectionType(other).qtDriver(), "") << other;
        EXPECT_EQ(SqlDialect::forConnectionType(other).escapeRule(), EscapeRule::BackslashesAndDoubledQuotes) << other;
    }
}

// One error as an engine reports it, with the message expected from it. The native code is text,
// as QSqlError carries it.
struct ErrorCase {
    QString connectionType;
    QString nativeCode;
    QString message;
};

// GoogleTest finds this function by the argument's type and prints the case with it, for instance
// "Firebird -913", instead of the object's bytes.
void PrintTo(const ErrorCase &c, std::ostream *out)
{
    *out << c.connectionType.toStdString() << " " << c.nativeCode.toStdString();
}

class DialectErrorMessage : public ::testing::TestWithParam<ErrorCase> {};

// A Firebird message ends with the status code, that of the update conflict for SQLCODE -913.
TEST_P(DialectErrorMessage, CarriesTheStatusLineOnFirebirdOnly)
{
    const ErrorCase &c = GetParam();
    // The first text is the driver's and the second the database's; the expected messages contain
    // the second one only.
    const QSqlError error("Unable to execute query", "deadlock - update conflicts", QSqlError::StatementError,
                          c.nativeCode);
    EXPECT_EQ(SqlDialect::forConnectionType(c.connectionType).errorMessage(error), c.message);
}

// For -913 the status line carries 335544336 in place of the SQLCODE, while -204 is passed on as
// it is. The MySQL and SQLite rows expect the database's text with no line added.
INSTANTIATE_TEST_SUITE_P(
    Engines, DialectErrorMessage,
    ::testing::Values(ErrorCase{"Firebird", "-913", "deadlock - update conflicts\nISC ERROR CODE:335544336"},
                      ErrorCase{"Firebird", "-204", "deadlock - update conflicts\nISC ERROR CODE:-204"},
                      ErrorCase{"MySQL", "1213", "deadlock - update conflicts"},
                      ErrorCase{"SQLite", "5", "deadlock - update conflicts"}));

// The server ending the attachment is a lost connection, also where a schema change's failure
// names it after its own code; a refusal stays one.
TEST(SqlDialect, FirebirdTellsALostConnectionFromARefusal)
{
    struct Case {
        const char *code;
        const char *text;
        SqlFailureKind kind;
    };
    const SqlDialect &firebird = SqlDialect::forConnectionType("Firebird");
    // The code alone does not decide: -607 appears twice, as a lost connection when the text
    // contains "connection shutdown" and as a refusal when it says "Table unknown".
    for (const Case &c : {Case{"-902", "connection shutdown", SqlFailureKind::ConnectionLost},
                          Case{"-607",
                               "unsuccessful metadata update CREATE OR ALTER TRIGGER A_FILLING failed connection "
                               "shutdown",
                               SqlFailureKind::ConnectionLost},
                          Case{"-607", "unsuccessful metadata update Table unknown", SqlFailureKind::Refused},
                          Case{"-913", "deadlock update conflicts", SqlFailureKind::Conflict}}) {
        const QSqlError error("Unable to execute query", c.text, QSqlError::StatementError, c.code);
        EXPECT_EQ(firebird.failureKind(error), c.kind) << c.code << " " << c.text;
    }
}

// The lock clauses begin with a blank so that they can be put straight after a SELECT. SQLite has
// no row locks and gets an empty clause; BEGIN IMMEDIATE takes its write lock at the start of the
// transaction instead of at the first write. For the other two an empty string means that there is
// no special statement to begin with.
TEST(SqlDialect, LocksReadRowsAndBeginsWritersByEngine)
{
    const SqlDialect &sqlite = SqlDialect::forConnectionType("SQLite");
    const SqlDialect &mysql = SqlDialect::forConnectionType("MySQL");
    const SqlDialect &firebird = SqlDialect::forConnectionType("Firebird");
    EXPECT_EQ(mysql.rowLockClause(), " FOR UPDATE");
    EXPECT_EQ(firebird.rowLockClause(), " WITH LOCK");
    EXPECT_EQ(sqlite.rowLockClause(), "");
    EXPECT_EQ(sqlite.writeTransactionBegin(), "BEGIN IMMEDIATE");
    EXPECT_EQ(mysql.writeTransactionBegin(), "");
    EXPECT_EQ(firebird.writeTransactionBegin(), "");

    // Has the shape that errorMessage() gives on Firebird, with the status code in the last line.
    // A lock time-out with -901 is no conflict, and MySQL's dialect denies one even for the very
    // same text.
    const QString conflict = "deadlock\nupdate conflicts with concurrent update\nISC ERROR CODE:335544336";
    EXPECT_TRUE(firebird.isUpdateConflict(conflict));
    EXPECT_FALSE(firebird.isUpdateConflict("lock time-out\nISC ERROR CODE:-901"));
    EXPECT_FALSE(mysql.isUpdateConflict(conflict));
}

// What counts is the first whole word, whatever its case and the white space before it. "create"
// on its own is enough, while "CREATED" and "RECREATEX" merely contain a keyword, and "INSERT INTO
// created" has one further on.
TEST(SqlDialect, RecognisesSchemaChanges)
{
    for (const char *statement : {"CREATE TABLE a (ID INTEGER)", "  alter table a add b integer", "DROP INDEX x",
                                  "RECREATE TABLE a (ID INTEGER)", "\n\tdrop table a", "create"})
        EXPECT_TRUE(SqlDialect::isSchemaChange(statement)) << statement;
    for (const char *statement :
         {"INSERT INTO created (A) VALUES (1)", "UPDATE a SET b=1", "SELECT * FROM a", "CREATED", "RECREATEX", ""})
        EXPECT_FALSE(SqlDialect::isSchemaChange(statement)) << statement;
}

// Firebird pages after SELECT, every other engine with a limit clause at the end; there is never
// an offset unless the caller writes one.
TEST(SqlDialect, SelectsTheFirstRowsInTheEnginesForm)
{
    // The body comes without its SELECT because Firebird puts FIRST 10 between that word and the
    // columns.
    const QString body = QStringLiteral("id FROM a WHERE x IS NULL ORDER BY id");
    EXPECT_EQ(SqlDialect::forConnectionType("Firebird").selectFirstRows(10, body),
              "SELECT FIRST 10 id FROM a WHERE x IS NULL ORDER BY id");
    // A limit clause written by the caller is dropped on Firebird, where the count alone sets the
    // number of rows.
    EXPECT_EQ(SqlDialect::forConnectionType("Firebird").selectFirstRows(10, body, " LIMIT 0,10"),
              "SELECT FIRST 10 id FROM a WHERE x IS NULL ORDER BY id");
    for (const char *type : {"MySQL", "SQLite", "Oracle"}) {
        const SqlDialect &dialect = SqlDialect::forConnectionType(type);
        EXPECT_EQ(dialect.selectFirstRows(10, body), "SELECT id FROM a WHERE x IS NULL ORDER BY id LIMIT 10") << type;
        EXPECT_EQ(dialect.selectFirstRows(1, body), "SELECT id FROM a WHERE x IS NULL ORDER BY id LIMIT 1") << type;
        // The caller's clause takes the place of the one built from the count; the statement must
        // not end with two limits.
        EXPECT_EQ(dialect.selectFirstRows(10, body, " LIMIT 0,10"),
                  "SELECT id FROM a WHERE x IS NULL ORDER BY id LIMIT 0,10")
            << type;
    }
}

} // namespace

namespace {

// The statements expected from one engine: a column added for each of three field types, and a
// column dropped.
struct ColumnChangeCase {
    QString connectionType;
    QString addLongText;
    QString addText30;
    QString addInteger;
    QString drop;
};

// The engine's name is enough to tell the cases apart, as there is one for each engine.
void PrintTo(const ColumnChangeCase &c, std::ostream *out)
{
    *out << c.connectionType.toStdString();
}

class DialectColumnChange : public ::testing::TestWithParam<ColumnChangeCase> {};

// An upgrade adds a column with the type a new database has on the engine.
TEST_P(DialectColumnChange, AddsWithTheSchemasTypeAndDropsInTheEnginesForm)
{
    const ColumnChangeCase &c = GetParam();
    const SqlDialect &dialect = SqlDialect::forConnectionType(c.connectionType);
    // The field is called cancel_text but the statement is asked for cancel_text_tmp: the name
    // passed to addColumnStatement() wins, and the field supplies the type.
    const DBField longText{
        "CANCEL_TEXT", "cancel_text", SqlType::LongText, FieldKind::Text, 0, false, false, false, "", ""};
    const DBField text30{"COMPANY_ID", "company_id", SqlType::Text30, FieldKind::Text, 0, false, false, false, "", ""};
    // A date kept as a number: the column's type follows SqlType::Integer and not FieldKind::Date,
    // hence BIGINT on Firebird.
    const DBField integer{
        "CANCEL_DATE", "cancel_date", SqlType::Integer, FieldKind::Date, 0, false, false, false, "", ""};

    EXPECT_EQ(dialect.addColumnStatement("ai", "cancel_text_tmp", longText), c.addLongText);
    EXPECT_EQ(dialect.addColumnStatement("oi", "company_id", text30), c.addText30);
    EXPECT_EQ(dialect.addColumnStatement("oi", "cancel_date", integer), c.addInteger);
    EXPECT_EQ(dialect.dropColumnStatement("a", "expenses"), c.drop);
}

// The length of 30 shows on Firebird only, as VARCHAR(30); the others use plain text. SQLite alone
// gives the integer a default and writes the word COLUMN when dropping.
INSTANTIATE_TEST_SUITE_P(
    Engines, DialectColumnChange,
    ::testing::Values(
        ColumnChangeCase{"Firebird", "ALTER TABLE ai ADD cancel_text_tmp BLOB SUB_TYPE TEXT;",
                         "ALTER TABLE oi ADD company_id VARCHAR(30);", "ALTER TABLE oi ADD cancel_date BIGINT;",
                         "ALTER TABLE a DROP expenses;"},
        ColumnChangeCase{"MySQL", "ALTER TABLE ai ADD cancel_text_tmp longblob;", "ALTER TABLE oi ADD company_id text;",
                         "ALTER TABLE oi ADD cancel_date bigint(20);", "ALTER TABLE a DROP expenses;"},
        ColumnChangeCase{"SQLite", "ALTER TABLE ai ADD cancel_text_tmp blob;", "ALTER TABLE oi ADD company_id text;",
                         "ALTER TABLE oi ADD cancel_date Int DEFAULT '0';", "ALTER TABLE a DROP COLUMN expenses;"}));

} // namespace

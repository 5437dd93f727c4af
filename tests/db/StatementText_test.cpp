/*
 * Pins the exact SQL texts that StatementText builds and the escaping beneath them. A case names a
 * connection type, SqlDialect turns it into an escape rule, and quotingFor joins that rule with
 * the table sign and the escaping switch into the SqlQuoting that the builders take. The list
 * forms return a result with a text, a problem and a column, and the other forms return the bare
 * text. Nothing here opens a database, so a text is judged by its characters and not by whether an
 * engine would run it.
 */
#include "db/SqlDialect.h"
#include "db/SqlQuoting.h"
#include "db/StatementText.h"

#include <gtest/gtest.h>

namespace {

using StatementText::ListProblem;

// A value holding every character the rules treat specially.
const QString Tricky = QStringLiteral("a\\b;c\"d'e");

// The escape rule follows from the connection type, but the table sign comes from the caller, so a
// case can combine MySQL's escaping with an unquoted table name. Values are set between single
// quotes in every case.
SqlQuoting quotingFor(const QString &connectionType, const QString &tableSign, bool useAddSlashes)
{
    return SqlQuoting(tableSign, "'", SqlDialect::forConnectionType(connectionType).escapeRule(), useAddSlashes);
}

// One value and its escaped form under the rule of the connection type. The type is matched by its
// exact spelling, so its case matters.
struct EscapeCase {
    QString connectionType;
    QString value;
    QString escaped;
};

// GoogleTest finds this overload through the namespace of the parameter's type, so it has to stay
// beside the struct; without it a failure would show the struct's raw bytes.
void PrintTo(const EscapeCase &c, std::ostream *out)
{
    *out << '"' << c.connectionType.toStdString() << "\" " << c.value.toStdString();
}

class Escaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, FollowsTheConnectionTypesRule)
{
    const EscapeCase &c = GetParam();
    const EscapeRule rule = SqlDialect::forConnectionType(c.connectionType).escapeRule();
    EXPECT_EQ(SqlEscaping::escape(c.value, rule), c.escaped);
    // The escaped form must also be recognised as escaped, or a quoting with escaping switched off
    // would escape it a second time.
    EXPECT_TRUE(SqlEscaping::isEscaped(c.escaped, rule));
}

// SQLite and Firebird double the single quote and leave the rest alone. The MySQL rule also
// doubles a backslash and sets one before a semicolon or double quote, so a\b;c"d'e becomes
// a\\b\;c\"d''e. The lower-case "firebird" and the empty type get the MySQL rule, which shows it
// to be the fallback for names that do not match. Line breaks and the control characters of the
// last case pass unchanged.
INSTANTIATE_TEST_SUITE_P(Characters, Escaping,
                         ::testing::Values(EscapeCase{"SQLite", "\\", "\\"}, EscapeCase{"SQLite", ";", ";"},
                                           EscapeCase{"SQLite", "\"", "\""}, EscapeCase{"SQLite", "'", "''"},
                                           EscapeCase{"Firebird", Tricky, "a\\b;c\"d''e"},
                                           EscapeCase{"MySQL", "\\", "\\\\"}, EscapeCase{"MySQL", ";", "\\;"},
                                           EscapeCase{"MySQL", "\"", "\\\""}, EscapeCase{"MySQL", "'", "''"},
                                           EscapeCase{"MySQL", Tricky, "a\\\\b\\;c\\\"d''e"},
                                           EscapeCase{"firebird", Tricky, "a\\\\b\\;c\\\"d''e"},
                                           EscapeCase{"", Tricky, "a\\\\b\\;c\\\"d''e"},
                                           EscapeCase{"MySQL",
                                                      QString("x\x1F"
                                                              "y\x1E\r\nz\x1D"),
                                                      QString("x\x1F"
                                                              "y\x1E\r\nz\x1D")}));

// A value and whether it can stand between single quotes as it is, under the rule of the
// connection type.
struct EscapedFormCase {
    QString connectionType;
    QString value;
    bool escaped;
};

void PrintTo(const EscapedFormCase &c, std::ostream *out)
{
    *out << c.connectionType.toStdString() << " " << c.value.toStdString();
}

class EscapedForm : public ::testing::TestWithParam<EscapedFormCase> {};

TEST_P(EscapedForm, IsRecognisedOnlyWhenNothingCanEndTheLiteral)
{
    const EscapedFormCase &c = GetParam();
    EXPECT_EQ(SqlEscaping::isEscaped(c.value, SqlDialect::forConnectionType(c.connectionType).escapeRule()), c.escaped);
}

// A single quote has to be paired: O''Neil passes, O'Neil and a trailing quote do not. The
// backslash depends on the rule: C:\x is plain text for SQLite, but for MySQL the backslash must
// itself be escaped. A lone one at the end, as in x\, would take the closing quote into the
// literal. An empty value has nothing to escape and passes.
INSTANTIATE_TEST_SUITE_P(
    Values, EscapedForm,
    ::testing::Values(EscapedFormCase{"SQLite", "O''Neil", true}, EscapedFormCase{"SQLite", "O'Neil", false},
                      EscapedFormCase{"SQLite", "x'", false}, EscapedFormCase{"SQLite", "C:\\x", true},
                      EscapedFormCase{"MySQL", "O''Neil", true}, EscapedFormCase{"MySQL", "C:\\\\x", true},
                      EscapedFormCase{"MySQL", "C:\\x", false}, EscapedFormCase{"MySQL", "x\\", false},
                      EscapedFormCase{"MySQL", "a;b", false}, EscapedFormCase{"MySQL", "a\\;b", true},
                      EscapedFormCase{"MySQL", "say \"hi\"", false}, EscapedFormCase{"MySQL", "", true}));

// Selects the StatementText function that build() calls. InsertList and UpdateList take parallel
// lists of keys and values; InsertOne and UpdateOne take one of each.
enum class Form { Select, InsertList, UpdateList, InsertOne, UpdateOne, Delete };

// The cases fill this struct by position, so a new or moved field has to be followed in each of
// them.
struct TextCase {
    // Shown by PrintTo when a case fails; it is not part of the test's name.
    const char *label;
    QString connectionType;
    // Set on both sides of the table name: a backtick gives `cu`, an empty sign leaves cu bare.
    // Column names do not get it.
    QString tableSign;
    // When true, a value is taken as raw and escaped whatever it looks like: O''Neil becomes
    // O''''Neil. When false, a value already in escaped form stays, so O''Neil is kept, and
    // another is escaped: O'Neil becomes O''Neil.
    bool useAddSlashes;
    Form form;
    QStringList keys;   // one entry for the one-column forms, the fields for Select
    QStringList values; // one entry for the one-column forms
    QString text;       // tail or where
    QString expected;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.label;
}

QString build(const TextCase &c)
{
    const SqlQuoting quoting = quotingFor(c.connectionType, c.tableSign, c.useAddSlashes);
    // There is no default branch, so a compiler can warn when a new Form is not handled here.
    switch (c.form) {
    case Form::Select:
        // value(0) gives an empty string for an empty list, where an index would be out of range.
        return StatementText::select(quoting, "cu", c.keys.value(0), c.text);
    case Form::InsertList:
        // Only the text is kept. A refused list has an empty text, so it shows up as a mismatch
        // with the expected statement.
        return StatementText::insertList(quoting, "cu", c.keys, c.values, c.text).text;
    case Form::UpdateList:
        return StatementText::updateList(quoting, "cu", c.keys, c.values, c.text).text;
    case Form::InsertOne:
        return StatementText::insertOne(quoting, "cu", c.keys.value(0), c.values.value(0), c.text);
    case Form::UpdateOne:
        return StatementText::updateOne(quoting, "cu", c.keys.value(0), c.values.value(0), c.text);
    case Form::Delete:
        return StatementText::deleteFrom(quoting, "cu", c.text);
    }
    return {};
}

class StatementTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(StatementTexts, AreExactlyTheComponentsTexts)
{
    EXPECT_EQ(build(GetParam()), GetParam().expected);
}

// A key starting with "N:" is numeric in the list forms: the prefix is dropped and the value goes
// in unquoted, so N:ID with 12 gives ID and 12. The one-column insert knows no such prefix and
// writes N:ID as the name, with its value quoted. Inserts, updates and deletes keep the space
// before an empty tail, so those expected texts end in a blank. The tests are named by position
// because the labels hold characters that GoogleTest does not allow in names; a case put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementTexts,
    ::testing::Values(
        TextCase{"insert example",
                 "MySQL",
                 "",
                 true,
                 Form::InsertList,
                 {"N:ID", "NAME"},
                 {"12", "O'Neil"},
                 "",
                 "INSERT INTO cu (ID,NAME) VALUES (12,'O''Neil') "},
        TextCase{"update example",
                 "MySQL",
                 "",
                 true,
                 Form::UpdateList,
                 {"N:ID", "NAME"},
                 {"12", "O'Neil"},
                 "WHERE ID = 12",
                 "UPDATE cu SET ID=12,NAME='O''Neil' WHERE ID = 12"},
        TextCase{"select example", "MySQL", "", true, Form::Select, {"*"}, {}, "", "SELECT * FROM cu"},
        TextCase{"select with condition",
                 "SQLite",
                 "",
                 true,
                 Form::Select,
                 {"ID, NAME"},
                 {},
                 "WHERE ID = 1",
                 "SELECT ID, NAME FROM cu WHERE ID = 1;"},
        TextCase{"MySQL table sign",
                 "MySQL",
                 "`",
                 true,
                 Form::InsertList,
                 {"N:ID", "NAME"},
                 {"7", Tricky},
                 "",
                 "INSERT INTO `cu` (ID,NAME) VALUES (7,'a\\\\b\\;c\\\"d''e') "},
        TextCase{"SQLite escaping",
                 "SQLite",
                 "",
                 true,
                 Form::InsertList,
                 {"N:ID", "NAME"},
                 {"7", Tricky},
                 "",
                 "INSERT INTO cu (ID,NAME) VALUES (7,'a\\b;c\"d''e') "},
        TextCase{"Firebird escaping",
                 "Firebird",
                 "",
                 true,
                 Form::UpdateList,
                 {"NAME"},
                 {Tricky},
                 "WHERE ID = 7",
                 "UPDATE cu SET NAME='a\\b;c\"d''e' WHERE ID = 7"},
        TextCase{"insert tail",
                 "SQLite",
                 "",
                 true,
                 Form::InsertList,
                 {"NAME"},
                 {"x"},
                 "ON CONFLICT DO NOTHING",
                 "INSERT INTO cu (NAME) VALUES ('x') ON CONFLICT DO NOTHING"},
        TextCase{"numeric NULL",
                 "SQLite",
                 "",
                 true,
                 Form::InsertList,
                 {"N:ID", "N:AMOUNT"},
                 {"NULL", "-3.50"},
                 "",
                 "INSERT INTO cu (ID,AMOUNT) VALUES (NULL,-3.50) "},
        TextCase{"empty last key is not caught",
                 "SQLite",
                 "",
                 true,
                 Form::InsertList,
                 {"A", ""},
                 {"1", "2"},
                 "",
                 "INSERT INTO cu (A,) VALUES ('1','2') "},
        TextCase{"update without condition",
                 "SQLite",
                 "",
                 true,
                 Form::UpdateList,
                 {"NAME"},
                 {"x"},
                 "",
                 "UPDATE cu SET NAME='x' "},
        TextCase{"one-column insert always quotes",
                 "MySQL",
                 "`",
                 true,
                 Form::InsertOne,
                 {"N:ID"},
                 {"O'Neil"},
                 "",
                 "INSERT INTO `cu` (N:ID) VALUES ('O''Neil') "},
        TextCase{"one-column update",
                 "SQLite",
                 "",
                 true,
                 Form::UpdateOne,
                 {"NAME"},
                 {"O'Neil"},
                 "WHERE ID = 1",
                 "UPDATE cu SET NAME='O''Neil' WHERE ID = 1"},
        TextCase{"delete", "Firebird", "", true, Form::Delete, {}, {}, "WHERE ID = 1", "DELETE FROM cu WHERE ID = 1"},
        TextCase{"delete everything", "SQLite", "", true, Form::Delete, {}, {}, "", "DELETE FROM cu "},
        TextCase{"escaping off: a raw quote is escaped",
                 "SQLite",
                 "",
                 false,
                 Form::InsertList,
                 {"NAME"},
                 {"O'Neil"},
                 "",
                 "INSERT INTO cu (NAME) VALUES ('O''Neil') "},
        TextCase{"escaping off: an escaped value stays",
                 "SQLite",
                 "",
                 false,
                 Form::InsertList,
                 {"NAME"},
                 {"O''Neil"},
                 "",
                 "INSERT INTO cu (NAME) VALUES ('O''Neil') "},
        TextCase{"escaping on: an escaped-looking value is a value",
                 "SQLite",
                 "",
                 true,
                 Form::InsertList,
                 {"NAME"},
                 {"O''Neil"},
                 "",
                 "INSERT INTO cu (NAME) VALUES ('O''''Neil') "},
        TextCase{"escaping off: a raw backslash on MySQL is escaped",
                 "MySQL",
                 "",
                 false,
                 Form::UpdateOne,
                 {"PATH"},
                 {"C:\\temp"},
                 "",
                 "UPDATE cu SET PATH='C:\\\\temp' "},
        TextCase{"escaping off: an escaped backslash on MySQL stays",
                 "MySQL",
                 "",
                 false,
                 Form::UpdateOne,
                 {"PATH"},
                 {"C:\\\\temp"},
                 "",
                 "UPDATE cu SET PATH='C:\\\\temp' "}),
    [](const auto &info) { return std::to_string(info.index); });

// Plain tests may share the name with the parameterised suite, since the latter is registered with
// its prefix, as Cases/StatementTexts.
TEST(StatementTexts, NumericColumnNameIsCutAt255Characters)
{
    // The prefix does not count towards the limit: 300 letters behind "N:" leave 255, not 253, and
    // the value stays unquoted.
    const QString name(300, u'X');
    const auto statement = StatementText::insertList(quotingFor("SQLite", "", true), "cu", {"N:" + name}, {"1"}, "");
    EXPECT_EQ(statement.text, "INSERT INTO cu (" + name.left(255) + ") VALUES (1) ");
}

// The texts are built in room taken for the expected length; escaping can make them longer.
TEST(StatementTexts, OutgrowTheirExpectedLengthWhole)
{
    // Each quote is doubled, so 1000 characters become 2000. The numeric column after them shows
    // that the text behind the long value is complete too.
    const QString quotes(1000, u'\'');
    const auto statement =
        StatementText::insertList(quotingFor("SQLite", "", true), "cu", {"NAME", "N:ID"}, {quotes, "7"}, "");
    EXPECT_EQ(statement.text, "INSERT INTO cu (NAME,ID) VALUES ('" + QString(2000, u'\'') + "',7) ");
    EXPECT_EQ(SqlEscaping::escape(quotes, EscapeRule::DoubledQuotes), QString(2000, u'\''));
}

// Parallel key and value lists that must be refused, with the problem expected.
struct ProblemCase {
    const char *label;
    QStringList keys;
    QStringList values;
    ListProblem problem;
    // The refused column's name without its "N:" prefix; empty when the problem is not a refused
    // number.
    QString column;
};

void PrintTo(const ProblemCase &c, std::ostream *out)
{
    *out << c.label;
}

class ListProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ListProblems, StopBothListForms)
{
    const ProblemCase &c = GetParam();
    const SqlQuoting quoting = quotingFor("MySQL", "`", true);
    // Both list forms must report the same problem for the same lists, so each case runs through
    // the two of them.
    for (const auto &statement : {StatementText::insertList(quoting, "cu", c.keys, c.values, ""),
                                  StatementText::updateList(quoting, "cu", c.keys, c.values, "")}) {
        EXPECT_EQ(statement.problem, c.problem);
        EXPECT_EQ(statement.column, c.column);
        // A refused list gives no partial statement, so a caller that overlooks the problem holds
        // an empty text.
        EXPECT_TRUE(statement.text.isEmpty());
    }
}

// A numeric value enters the statement without quotes, so its form is strict: blanks, exponents, a
// decimal comma, a point without digits after it and a lower-case null are refused, while 12,
// -3.50 and NULL pass in the cases above. Empty keys are looked for before numbers are judged:
// N:ID with the value x comes first in its list, yet the empty key behind it is what gets
// reported. Two empty lists are equal in length, so they need a problem of their own.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListProblems,
    ::testing::Values(
        ProblemCase{"three keys, two values", {"A", "B", "C"}, {"1", "2"}, ListProblem::CountNotEqual, ""},
        ProblemCase{"no columns", {}, {}, ListProblem::NoColumns, ""},
        ProblemCase{"empty key in the middle", {"A", "", "C"}, {"1", "2", "3"}, ListProblem::EmptyKey, ""},
        ProblemCase{"empty key behind a refused number", {"N:ID", "", "C"}, {"x", "2", "3"}, ListProblem::EmptyKey,
                    ""},
        ProblemCase{"empty numeric value", {"NAME", "N:ID"}, {"x", ""}, ListProblem::NotANumber, "ID"},
        ProblemCase{"statement in a numeric value", {"N:ID"}, {"1; DROP TABLE cu"}, ListProblem::NotANumber, "ID"},
        ProblemCase{"blank around a number", {"N:ID"}, {" 1"}, ListProblem::NotANumber, "ID"},
        ProblemCase{"exponent", {"N:ID"}, {"1e5"}, ListProblem::NotANumber, "ID"},
        ProblemCase{"decimal comma", {"N:ID"}, {"1,5"}, ListProblem::NotANumber, "ID"},
        ProblemCase{"point without digits", {"N:ID"}, {"1."}, ListProblem::NotANumber, "ID"},
        ProblemCase{"lower-case null", {"N:ID"}, {"null"}, ListProblem::NotANumber, "ID"}),
    [](const auto &info) { return std::to_string(info.index); });

} // namespace

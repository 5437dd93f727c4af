/*
 * Assembles SELECT, INSERT, UPDATE and DELETE texts from the caller's parts, leaving the quoting
 * of table names and values to SqlQuoting. The single-column functions join strings directly. The
 * list functions first let checked() look for a problem and return it with an empty text; only
 * then do they write piece by piece into a StatementWriter sized beforehand. Column names, field
 * lists, conditions and tails enter the text as given, so callers hand them over as finished SQL.
 */
#include "db/StatementText.h"

#include "db/SqlQuoting.h"
#include "db/StatementWriter.h"

#include <QStringView>

namespace {

// "N:" before a key's column name.
constexpr qsizetype NumericPrefixLength = 2;
// A numeric key's column name is at most this long.
constexpr qsizetype MaxColumnName = 255;

using StatementText::ListProblem;
using StatementText::ListStatement;

bool isNumeric(const QString &key)
{
    // The prefix is case-sensitive: "n:QTY" is an ordinary column name.
    return key.size() >= NumericPrefixLength && key[0] == u'N' && key[1] == u':';
}

QStringView columnOf(const QString &key)
{
    // A view into the key, valid only while the key lives, which is why checked() copies it for
    // its result. "N:QTY" gives "QTY"; only prefixed names are cut to the maximum length.
    return isNumeric(key) ? QStringView(key).mid(NumericPrefixLength, MaxColumnName) : QStringView(key);
}

// The lists' problem, found before any text is built.
ListStatement checked(const QStringList &keys, const QStringList &values)
{
    // The count comes first, since the number check reads values at the keys' positions.
    if (keys.size() != values.size())
        return {{}, ListProblem::CountNotEqual, {}};
    if (keys.isEmpty())
        return {{}, ListProblem::NoColumns, {}};
    // An empty key stops the statement whatever the values hold; the last key is not checked.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
        if (keys[i].isEmpty())
            return {{}, ListProblem::EmptyKey, {}};
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // This check is what lets putValue() write such a value without quotes.
        if (isNumeric(keys[i]) && !SqlQuoting::isNumber(values[i]))
            return {{}, ListProblem::NotANumber, columnOf(keys[i]).toString()};
    }
    return {};
}

void putValue(StatementWriter &text, const SqlQuoting &quoting, const QString &key, const QString &value)
{
    if (isNumeric(key))
        text.put(value);
    else
        quoting.putValue(text, value);
}

qsizetype lengthOf(const QStringList &texts)
{
    // An estimate with three characters beyond each text: "A" and "BC" give (1+3)+(2+3)=9. If
    // quoting lengthens a value further, the writer grows.
    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size() + 3;
    return length;
}

} // namespace

namespace StatementText {

QString select(const SqlQuoting &quoting, const QString &table, const QString &fields, const QString &where)
{
    QString text = QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + quoting.table(table);
    // The condition brings its own WHERE keyword. Without a condition the text ends after the
    // table, with no semicolon.
    if (!where.isEmpty())
        text += u' ' + where + u';';
    return text;
}

QString insertOne(const SqlQuoting &quoting, const QString &table, const QString &key, const QString &value,
                  const QString &tail)
{
    // An "N:" prefix has no meaning here: the key is written as it stands and the value goes
    // through quoting.value().
    return QStringLiteral("INSERT INTO ") + quoting.table(table) + QStringLiteral(" (") + key + QStringLiteral(") ") +
           QStringLiteral("VALUES (") + quoting.value(value) + QStringLiteral(") ") + tail;
}

QString updateOne(const SqlQuoting &quoting, const QString &table, const QString &key, const QString &value,
                  const QString &where)
{
    return QStringLiteral("UPDATE ") + quoting.table(table) + QStringLiteral(" SET ") + key + u'=' +
           quoting.value(value) + u' ' + where;
}

QString deleteFrom(const SqlQuoting &quoting, const QString &table, const QString &where)
{
    // An empty condition gives a statement that deletes every row of the table.
    return QStringLiteral("DELETE FROM ") + quoting.table(table) + u' ' + where;
}

ListStatement insertList(const SqlQuoting &quoting, const QString &table, const QStringList &keys,
                         const QStringList &values, const QString &tail)
{
    ListStatement statement = checked(keys, values);
    if (statement.problem != ListProblem::None)
        return statement;
    // The fixed words of the INSERT take 12+2+10+2=26 characters, within the 32 reserved for them.
    StatementWriter text(32 + table.size() + lengthOf(keys) + lengthOf(values) + tail.size());
    text.put(u"INSERT INTO ");
    quoting.putTable(text, table);
    text.put(u" (");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text.put(u',');
        text.put(columnOf(keys[i]));
    }
    text.put(u") VALUES (");
    // Runs in the same order as the column loop, so that value i lands under column i.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text.put(u',');
        putValue(text, quoting, keys[i], values[i]);
    }
    text.put(u") ");
    text.put(tail);
    statement.text = text.take();
    return statement;
}

ListStatement updateList(const SqlQuoting &quoting, const QString &table, const QStringList &keys,
                         const QStringList &values, const QString &where)
{
    ListStatement statement = checked(keys, values);
    if (statement.problem != ListProblem::None)
        return statement;
    StatementWriter text(32 + table.size() + lengthOf(keys) + lengthOf(values) + where.size());
    text.put(u"UPDATE ");
    quoting.putTable(text, table);
    text.put(u" SET ");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text.put(u',');
        text.put(columnOf(keys[i]));
        text.put(u'=');
        // Keys "N:QTY" and "NAME" with values "5" and "Ann" give QTY=5, a comma, then NAME= and
        // Ann as SqlQuoting writes it.
        putValue(text, quoting, keys[i], values[i]);
    }
    text.put(u' ');
    text.put(where);
    statement.text = text.take();
    return statement;
}

} // namespace StatementText

#include "db/StatementText.h"

#include "db/SqlQuoting.h"

#include <QStringView>

namespace {

const QString NumericPrefix = QStringLiteral("N:");
// A numeric key's column name is at most this long.
constexpr qsizetype MaxColumnName = 255;

using StatementText::ListProblem;
using StatementText::ListStatement;

bool isNumeric(const QString &key)
{
    return key.startsWith(NumericPrefix);
}

QStringView columnOf(const QString &key)
{
    return isNumeric(key) ? QStringView(key).mid(NumericPrefix.size(), MaxColumnName) : QStringView(key);
}

// The lists' problem, found before any text is built.
ListStatement checked(const QStringList &keys, const QStringList &values)
{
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
        if (isNumeric(keys[i]) && !SqlQuoting::isNumber(values[i]))
            return {{}, ListProblem::NotANumber, columnOf(keys[i]).toString()};
    }
    return {};
}

void appendValue(QString &text, const SqlQuoting &quoting, const QString &key, const QString &value)
{
    if (isNumeric(key))
        text += value;
    else
        quoting.appendValue(text, value);
}

qsizetype lengthOf(const QStringList &texts)
{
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
    if (!where.isEmpty())
        text += u' ' + where + u';';
    return text;
}

QString insertOne(const SqlQuoting &quoting, const QString &table, const QString &key, const QString &value,
                  const QString &tail)
{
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
    return QStringLiteral("DELETE FROM ") + quoting.table(table) + u' ' + where;
}

ListStatement insertList(const SqlQuoting &quoting, const QString &table, const QStringList &keys,
                         const QStringList &values, const QString &tail)
{
    ListStatement statement = checked(keys, values);
    if (statement.problem != ListProblem::None)
        return statement;
    QString &text = statement.text;
    text.reserve(32 + table.size() + lengthOf(keys) + lengthOf(values) + tail.size());
    text += QStringLiteral("INSERT INTO ");
    quoting.appendTable(text, table);
    text += QStringLiteral(" (");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += u',';
        text += columnOf(keys[i]);
    }
    text += QStringLiteral(") VALUES (");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += u',';
        appendValue(text, quoting, keys[i], values[i]);
    }
    text += QStringLiteral(") ");
    text += tail;
    return statement;
}

ListStatement updateList(const SqlQuoting &quoting, const QString &table, const QStringList &keys,
                         const QStringList &values, const QString &where)
{
    ListStatement statement = checked(keys, values);
    if (statement.problem != ListProblem::None)
        return statement;
    QString &text = statement.text;
    text.reserve(32 + table.size() + lengthOf(keys) + lengthOf(values) + where.size());
    text += QStringLiteral("UPDATE ");
    quoting.appendTable(text, table);
    text += QStringLiteral(" SET ");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += u',';
        text += columnOf(keys[i]);
        text += u'=';
        appendValue(text, quoting, keys[i], values[i]);
    }
    text += u' ';
    text += where;
    return statement;
}

} // namespace StatementText

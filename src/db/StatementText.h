#pragma once

#include <QString>
#include <QStringList>

class SqlQuoting;

// The texts of the statements the component builds, without any database.
namespace StatementText {

// "SELECT fields FROM <T>table<T>", followed by " where;" when a condition is given.
QString select(const SqlQuoting &quoting, const QString &table, const QString &fields, const QString &where);
QString insertOne(const SqlQuoting &quoting, const QString &table, const QString &key, const QString &value,
                  const QString &tail);
QString updateOne(const SqlQuoting &quoting, const QString &table, const QString &key, const QString &value,
                  const QString &where);
QString deleteFrom(const SqlQuoting &quoting, const QString &table, const QString &where);

// Why key and value lists give no statement.
enum class ListProblem {
    None,
    CountNotEqual, // the lists differ in length
    NoColumns,     // both lists are empty
    EmptyKey,      // a key other than the last is empty
    NotANumber,    // the value of an "N:" key is neither a number nor NULL
};

struct ListStatement {
    QString text;
    ListProblem problem = ListProblem::None;
    QString column; // the column of a NotANumber problem
};

// A key "N:NAME" names column NAME, whose value is written unquoted.
ListStatement insertList(const SqlQuoting &quoting, const QString &table, const QStringList &keys,
                         const QStringList &values, const QString &tail);
ListStatement updateList(const SqlQuoting &quoting, const QString &table, const QStringList &keys,
                         const QStringList &values, const QString &where);

} // namespace StatementText

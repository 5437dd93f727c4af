#pragma once

#include <QString>

// The texts of the statements the component builds, without any database.
namespace StatementText {

// "SELECT fields FROM <T>table<T>", followed by " where;" when a condition is given.
QString select(const QString &tableSign, const QString &table, const QString &fields, const QString &where);

} // namespace StatementText

#pragma once

#include "db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <sqlite3.h>

// The settings the program gives each of its SQLite sessions (its page cache), given to a
// baseline's own connection as well, so that a baseline reads the same pages from memory that
// the program does.
namespace ProgramSqliteSettings {

inline QStringList statements()
{
    return SqlDialect::forConnectionType(QStringLiteral("SQLite")).sessionStatements();
}

inline void applyTo(QSqlDatabase &database)
{
    for (const QString &statement : statements())
        QSqlQuery(statement, database);
}

inline void applyTo(sqlite3 *database)
{
    for (const QString &statement : statements())
        sqlite3_exec(database, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
}

} // namespace ProgramSqliteSettings

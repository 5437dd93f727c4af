#include "db/MySqlDialect.h"

#include <QSqlDatabase>

void MySqlDialect::prepare(QSqlDatabase &database) const
{
    // Rows matched rather than rows changed, as the other engines count: a compare-and-set that
    // writes the value already there still reports its row.
    database.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS"));
}

QStringList MySqlDialect::sessionStatements() const
{
    return {QStringLiteral("SET NAMES utf8mb4"), QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION'"),
            // The component's transactions read what others have committed.
            QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")};
}

#include "db/MySqlDialect.h"

#include "db/DBField.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {

// The client's "server has gone away", "lost connection", "connection killed" (MariaDB's code for
// the statement a KILL ends) and "disconnected by the server".
bool isLostConnection(int code)
{
    return code == 2006 || code == 2013 || code == 2055 || code == 1927 || code == 4031;
}

} // namespace

void MySqlDialect::prepare(QSqlDatabase &database) const
{
    // Rows matched rather than rows changed, as the other engines count: a compare-and-set that
    // writes the value already there still reports its row.
    database.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS"));
}

SqlFailureKind MySqlDialect::failureKind(const QSqlError &error) const
{
    return isLostConnection(error.nativeErrorCode().toInt()) ? SqlFailureKind::ConnectionLost : SqlFailureKind::Refused;
}

QStringList MySqlDialect::sessionStatements() const
{
    return {QStringLiteral("SET NAMES utf8mb4"), QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION'"),
            // The component's transactions read what others have committed.
            QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")};
}

QString MySqlDialect::columnType(const DBField &field) const
{
    if (field.sqlType == SqlType::Integer)
        return field.isIdColumn() ? QStringLiteral(" bigint(20) unsigned NOT NULL\n")
                                  : QStringLiteral(" integer(11)\n");
    if (field.sqlType == SqlType::LongText && !field.isIdColumn())
        return QStringLiteral(" longblob\n");
    return QStringLiteral(" text\n");
}

QString MySqlDialect::tableEnd(const QString &primaryKeyColumn) const
{
    const QString primaryKey =
        primaryKeyColumn.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY (%1)").arg(primaryKeyColumn);
    return primaryKey + QStringLiteral(" ) ENGINE=InnoDB;\n\n");
}

QString MySqlDialect::indexStatement(const QString &table, const QString &column) const
{
    return QStringLiteral("ALTER TABLE `%1` ADD INDEX (`%2`);\n").arg(table, column);
}

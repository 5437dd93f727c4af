#pragma once

#include "db/SqlDialect.h"

// MariaDB standing in for MySQL: sessions speak utf8mb4 and run without strict mode and with
// backslash escapes, so the program's escaping and comparisons behave as on old MySQL.
class MySqlDialect final : public SqlDialect {
public:
    QString qtDriver() const override { return QStringLiteral("QMYSQL"); }
    EscapeRule escapeRule() const override { return EscapeRule::BackslashesAndDoubledQuotes; }
    QString zeosProtocol() const override { return QStringLiteral("mysql"); }
    void prepare(QSqlDatabase &database) const override;
    QStringList sessionStatements() const override;
    // The server went away, or the connection was killed.
    SqlFailureKind failureKind(const QSqlError &error) const override;

    QString columnType(const DBField &field) const override;
    // InnoDB, as only it rolls back a half-written booking and locks rows between workstations.
    QString tableEnd(const QString &primaryKeyColumn) const override;
    QString indexStatement(const QString &table, const QString &column) const override;
};

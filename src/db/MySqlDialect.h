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
};

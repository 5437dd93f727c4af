#pragma once

#include "db/SqlDialect.h"

// An SQLite 3 file, shared by several components of the program at once.
class SqliteDialect final : public SqlDialect {
public:
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    EscapeRule escapeRule() const override { return EscapeRule::DoubledQuotes; }
    QString driverDatabaseName(const QString &database, const QString &workingFolder) const override;
    void prepare(QSqlDatabase &database) const override;
};

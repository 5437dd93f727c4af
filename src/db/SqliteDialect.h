#pragma once

#include "db/SqlDialect.h"

#include <chrono>

// An SQLite 3 file, shared by several components of the program at once.
class SqliteDialect final : public SqlDialect {
public:
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    EscapeRule escapeRule() const override { return EscapeRule::DoubledQuotes; }
    QString driverDatabaseName(const QString &database, const QString &workingFolder) const override;
    void prepare(QSqlDatabase &database) const override;
    void prepareOpened(QSqlDatabase &database) const override;
    QStringList sessionStatements() const override;
    QStringList indexBuildStatements() const override;
    QStringList indexBuildEndStatements() const override;
    SqlFailureKind failureKind(const QSqlError &error) const override;

    // How long a statement waits for another connection's write before it fails as busy; read at
    // every wait. Tests shorten it.
    static void setBusyWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds busyWait();
    // One writer holds the whole file from its begin on; the others wait for it at theirs.
    QString rowLockClause() const override { return {}; }
    bool locksRows() const override { return false; }
    QString writeTransactionBegin() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // Another connection's write held the file longer than the busy timeout.
    bool isPassingConflict(const QString &message) const override
    {
        return message.contains(QLatin1String("database is locked")) ||
               message.contains(QLatin1String("database table is locked"));
    }

    QString columnType(const DBField &field) const override;
    // The primary key stands in the ID column's type.
    QString tableEnd(const QString &) const override { return QStringLiteral(");\n\n"); }
    QString indexStatement(const QString &, const QString &) const override { return {}; }
    QString missingIndexStatement(const QString &name, const QString &table, const QStringList &columns) const override
    {
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)").arg(name, table, columns.join(u','));
    }
    QString missingPartialIndexStatement(const QString &name, const QString &table, const QStringList &columns,
                                         const QString &condition) const override
    {
        return missingIndexStatement(name, table, columns) + QStringLiteral(" WHERE ") + condition;
    }
    bool createsSearchIndexes() const override { return true; }
    bool buildsIndexesBeside() const override { return true; }
    QStringList missingExpressionIndexStatements(const IndexedExpression &index, bool, bool) const override
    {
        return {missingIndexStatement(index.name, index.table, {index.expression})};
    }
    QStringList dropIndexStatements(const QString &name, const QString &, bool) const override
    {
        return {QStringLiteral("DROP INDEX IF EXISTS ") + name};
    }
    // The planner weighs alternatives read through several indexes against the one index that the
    // rest of the condition names (an object's bookings) as if the latter were cheaper, and reads an
    // object's whole history: the ids of each alternative are read first, then a search per id.
    QString anyOf(const QString &table, const QString &idColumn, const QStringList &alternatives) const override;

    QString columnNamesQuery(const QString &table) const override
    {
        return QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table);
    }
    // Every integer column holds 64 bits.
    QString narrowIntegerColumnsQuery() const override { return {}; }
    QString dropColumnStatement(const QString &table, const QString &column) const override
    {
        return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(table, column);
    }
    QString tableNamesQuery() const override
    {
        return QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'");
    }
    QString indexNamesQuery() const override
    {
        return QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type='index'");
    }
    // The sole column of a primary key that has no index of its own: the rowid (an INTEGER
    // PRIMARY KEY) or the key of a table without rowid.
    QString rowKeyColumnsQuery() const override
    {
        return QStringLiteral("SELECT t.name, c.name FROM sqlite_master t, pragma_table_info(t.name) c "
                              "WHERE t.type = 'table' AND c.pk = 1 "
                              "AND NOT EXISTS (SELECT 1 FROM pragma_table_info(t.name) o WHERE o.pk > 1) "
                              "AND NOT EXISTS (SELECT 1 FROM pragma_index_list(t.name) i WHERE i.origin = 'pk')");
    }
};

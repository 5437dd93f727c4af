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
    // The client's timeouts are set once at the connect; long work needs a longer one than the
    // other answers.
    bool limitsOnlyLongAnswers() const override { return true; }
    int connectionSocket(const QSqlDatabase &database) const override;
    QString serverSessionId(const QSqlDatabase &database) const override;
    // The client reaches a server named "localhost", or none, through the local socket.
    void limitConnect(QSqlDatabase &database, std::chrono::milliseconds limit) const override;
    QStringList sessionStatements() const override;
    // The server went away, or the connection was killed; a deadlock that ended the transaction; a
    // row another connection held past the lock wait.
    SqlFailureKind failureKind(const QSqlError &error) const override;
    bool endsRowLockWaitPiece(const QSqlError &error) const override;
    // The table's lock is waited for a second at a time; the session's own wait (a day) stays
    // for its schema changes, which wait for their table as a whole.
    QString waitingInPieces(const QString &statement) const override;
    // innodb_rollback_on_timeout, which only the server's start sets, wait_timeout, the version,
    // which tells a MariaDB server from a MySQL one, and max_allowed_packet.
    QString serverTermsQuery() const override
    {
        return QStringLiteral("SELECT @@innodb_rollback_on_timeout, @@wait_timeout, @@version, @@max_allowed_packet");
    }

    // The text columns of a database or table made otherwise keep the character set they were
    // made with; the server replaces a character they lack with "?", without a failure in the
    // program's mode without STRICT, and says so in a warning (MySqlCharacterSets.cpp).
    QString foreignCharacterSetsQuery() const override;
    QString characterSetConversion(const QString &kind, const QString &name) const override;
    bool mayReplaceCharacters(const QString &statement, const QList<QVariantList> &rows) const override;
    std::optional<QString> replacedCharacters(const QSqlDatabase &database) const override;

    QString columnType(const DBField &field) const override;
    // InnoDB, as only it rolls back a half-written booking and locks rows between workstations;
    // utf8mb4, which holds every text whatever the server's own character set, compared as the
    // server compares it by default: letters regardless of case, trailing blanks ignored.
    QString tableEnd(const QString &primaryKeyColumn) const override;
    QString indexStatement(const QString &table, const QString &column) const override;

    QString missingIndexStatement(const QString &name, const QString &table, const QStringList &keyParts) const override
    {
        return QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, keyParts.join(u','));
    }
    // A text column is keyed by as much of it as the longest text the program writes into it.
    QString indexKeyPart(const DBField &field) const override;
    // The engine indexes no expressions but a generated column that holds the expression's value,
    // invisible to statements that select every column or insert without naming them, named as the
    // index. It holds a text in full, which a key on part of a text column does not, so that the
    // index is walked from one value to the next. A table gets it when it is created, one from
    // before from the search-index step. Written as MariaDB (10.3 on) and MySQL (8.0.23 on) both
    // document them, without the IF NOT EXISTS MySQL lacks: the step asks the catalogue first.
    QString expressionIndexColumn(const QString &name, const QString &expression, const DBField &typeOf) const override;
    QStringList missingExpressionIndexStatements(const IndexedExpression &index, bool valueHeld,
                                                 bool indexHeld) const override;
    // MariaDB leaves the expression of a stored column NULL, MySQL empty.
    QString heldValueColumnsQuery() const override
    {
        return QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                              "table_schema = DATABASE() AND COALESCE(generation_expression, '') <> ''");
    }
    QStringList dropIndexStatements(const QString &name, const QString &table, bool ofExpression) const override;
    QString indexedExpression(const QString &table, const QString &name, const QString &) const override
    {
        return table + u'.' + name;
    }
    // The engine reads a correlated least value by reading the index to its end, but it steps from
    // one distinct value of an index to the next by itself.
    QString distinctValuesQuery(const QString &table, const QString &expression) const override
    {
        return QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 > '' ORDER BY %2").arg(table, expression);
    }
    QString indexNamesQuery() const override
    {
        return QStringLiteral("SELECT DISTINCT index_name, table_name FROM information_schema.statistics "
                              "WHERE table_schema = DATABASE()");
    }
    bool createsSearchIndexes() const override { return true; }
    // InnoDB adds an index in place while other connections read and write the table, and a
    // generated column that holds an indexed expression's value, being virtual, at once without a
    // copy of the table; a statement stopped half-way leaves the table as it was.
    bool buildsIndexesBeside() const override { return true; }
    QString databaseSizeQuery() const override
    {
        return QStringLiteral("SELECT SUM(data_length + index_length) FROM information_schema.tables "
                              "WHERE table_schema = DATABASE()");
    }
    QString connectionIdQuery() const override { return QStringLiteral("SELECT CONNECTION_ID()"); }
    QString interruptStatement(const QString &connection) const override
    {
        return QStringLiteral("KILL QUERY ") + connection;
    }
    QString endSessionStatement(const QString &connection) const override
    {
        return QStringLiteral("KILL CONNECTION ") + connection;
    }
    // A connection that was ended shows as "Killed" until it is gone.
    QString cutSessionQuery(const QString &connection) const override
    {
        return QStringLiteral("SELECT VARIABLE_VALUE, (SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                              "WHERE ID = %1 AND COMMAND <> 'Sleep') FROM information_schema.GLOBAL_STATUS "
                              "WHERE VARIABLE_NAME = 'UPTIME'")
            .arg(connection);
    }
    // An index's statement waits for every transaction that read its table, at its start and at
    // its end, and meanwhile every other connection's reads of the table wait behind it: it gives
    // up at the held limit, and the next start builds that index.
    QStringList indexBuildBesideStatements(std::chrono::seconds heldLimit) const override
    {
        return {QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(qMax<qint64>(1, heldLimit.count()))};
    }
};

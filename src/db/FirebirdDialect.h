#pragma once

#include "db/SqlDialect.h"

class FirebirdDialect final : public SqlDialect {
public:
    QString qtDriver() const override { return QStringLiteral("QIBASE"); }
    EscapeRule escapeRule() const override { return EscapeRule::DoubledQuotes; }
    QString zeosProtocol() const override { return QStringLiteral("firebird-1.5"); }
    QString zeosDatabase(const QString &database) const override;
    void prepare(QSqlDatabase &database) const override;
    // The client library waits for an answer in poll() without time limit while the TCP connection
    // stays open, also on an attachment the server no longer serves.
    int unlimitedAnswersPort(const QSqlDatabase &database) const override;
    // The host is the connection's, else the one the file's name begins with ("server:/data/x.fdb",
    // "server/3051:/data/x.fdb"); a protocol named in front ("inet://…") is left to the library.
    std::optional<ServerAddress> tcpServer(const QSqlDatabase &database) const override;
    QString errorMessage(const QSqlError &error) const override;
    // Firebird waits for another connection's row without end: a write is cancelled after a piece
    // to tell the wait, and runs again.
    std::function<void()> statementCancel(const QSqlDatabase &database) const override;
    // Qt's driver sets its transaction aside before it knows whether its commit or rollback
    // succeeded.
    bool dropConnectionOfUnendedTransaction(const QSqlDatabase &database) const override;
    // A failure after which no statement of the attachment can succeed (a shut down or lost one),
    // or none of the transaction (an update conflict with a concurrent transaction).
    SqlFailureKind failureKind(const QSqlError &error) const override;
    bool commitsSchemaChangesAtOnce() const override { return true; }
    bool keptStatementHoldsTables() const override { return true; }
    bool losesFailedAutocommits() const override { return true; }
    // SELECT FIRST <count>; a limit clause is never written.
    QString selectFirstRows(int count, const QString &body, const QString &limitClause = QString()) const override;
    QString containsCondition(const QString &column, const QString &text) const override;
    QString rowLockClause() const override { return QStringLiteral(" WITH LOCK"); }
    bool isUpdateConflict(const QString &message) const override;

    QString columnType(const DBField &field) const override;
    QString tableEnd(const QString &primaryKeyColumn) const override;
    // The index is named after its column.
    QString indexStatement(const QString &table, const QString &column) const override;
    // The catalogue keeps names in upper case, padded with blanks. Not the columns that hold an
    // indexed expression's value.
    QString columnNamesQuery(const QString &table) const override;
    QString narrowIntegerColumnsQuery() const override;
    QString changeColumnTypesStatement(const QString &table, const QList<DBField> &fields) const override;
    QString tableNamesQuery() const override;
    QStringList unusedSchemaRemainsStatements() const override;

    QString missingIndexStatement(const QString &name, const QString &table, const QStringList &keyParts) const override
    {
        return QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(name, table, keyParts.join(u','));
    }
    // An expression that names a column alone is indexed as that column. Another's value is held
    // in a column of the index's name, which a trigger sets on every insert and update, and indexed
    // as that column: the server (3.0) stops a database with a consistency check when a table with
    // an index computed by an expression of its columns is dropped after its rows were deleted.
    // The column is of the domain that keeps it out of the stored columns. Only numbers are held so.
    // The index is built on the empty column and the rows get their values in batches after it,
    // beside the user's work; the trigger of the column's name comes last, which makes the
    // addition whole. Every part is made only where the catalogue lacks it and the fill takes only
    // rows whose value differs: a list that stopped half-way, a trigger dropped while rows were
    // written, are completed by the next run, which the step starts until the whole addition is
    // there.
    QStringList missingExpressionIndexStatements(const IndexedExpression &index, bool valueHeld,
                                                 bool indexHeld) const override;
    // The columns of the domain whose trigger of their name is there and active.
    QString heldValueColumnsQuery() const override;
    // With the trigger and the column that hold an expression's value, where there are such.
    QStringList dropIndexStatements(const QString &name, const QString &table, bool ofExpression) const override;
    QString indexedExpression(const QString &table, const QString &name, const QString &expression) const override;
    QString indexNamesQuery() const override
    {
        return QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES");
    }
    bool createsSearchIndexes() const override { return true; }
    // Beside the user's work: the engine lets other connections read a table while it builds an
    // index of it; their writes to it wait until the index is committed (seconds each at a million
    // bookings), and the build itself waits for every transaction that wrote to the table.
    bool buildsIndexesBeside() const override { return true; }
    bool indexBuildHoldsWrites() const override { return true; }
    QString databaseSizeQuery() const override
    {
        return QStringLiteral("SELECT MON$PAGE_SIZE * MON$PAGES FROM MON$DATABASE");
    }
    QString connectionIdQuery() const override { return QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"); }
    // A deleted attachment keeps its socket open and refuses the next statement.
    QString endedConnectionProbe() const override { return connectionIdQuery(); }
    // The monitoring tables show a user's own attachments alone, or all to the database's owner.
    QString openWritesQuery(const QString &table) const override;
    // An index is built in its commit, where no statement runs to be cancelled: the attachment is
    // ended, which undoes its transaction.
    QString interruptStatement(const QString &connection) const override
    {
        return QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") + connection;
    }
    // An expression, which Firebird searches no index for: it keeps an index's weights until asked
    // again, and on those of a table's first weeks it read every payment and looked up its booking.
    // Where the joined table lacks its index, Firebird joins by a hash of the value.
    QString joinedFrom(const QString &value) const override { return value + QStringLiteral(" + 0"); }
    QString unweighedIndexesQuery() const override
    {
        return QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE "
                              "RDB$SYSTEM_FLAG = 0 AND COALESCE(RDB$STATISTICS, 0) = 0");
    }
    QString tablesHoldingRowsQuery(const QStringList &tables) const override;
    QString weighIndexStatement(const QString &name) const override
    {
        return QStringLiteral("SET STATISTICS INDEX ") + name;
    }
    // Texts cast to VARCHAR within the row limit; see FirebirdInlineTexts.cpp.
    int inlineTextChars(int count) const override;
    QString shortTextOf(const QString &column, int chars) const override;
    QString longTextRowOf(const QString &column, const QString &idColumn, int chars) const override;
    QStringList ofEachObject(const QString &objectColumn, const QList<qint64> &objects,
                             const QString &condition) const override;
};

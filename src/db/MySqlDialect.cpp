#include "db/MySqlDialect.h"

#include "db/DBAdapter.h"
#include "db/DBField.h"
#include "db/MariaDbHandle.h"
#include "db/ServerAnswerLimit.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>

namespace {

// The client's "server has gone away", "lost connection", "connection killed" (MariaDB's code for
// the statement a KILL ends) and "disconnected by the server".
bool isLostConnection(int code)
{
    return code == 2006 || code == 2013 || code == 2055 || code == 1927 || code == 4031;
}

// InnoDB broke a deadlock by rolling back this connection's whole transaction.
constexpr int DeadlockRolledBack = 1213;
// Another connection held a row longer than the server's lock wait.
constexpr int LockWaitEnded = 1205;

// Every connection the server allows is taken: the server's, or the user's own limit.
bool isServerFull(int code)
{
    return code == 1040 || code == 1203 || code == 1226;
}

// A statement over the server's max_allowed_packet, or the client's.
bool isTooLarge(int code)
{
    return code == 1153 || code == 2020;
}

// The user lacks the right to a table, a column, a routine or the statement.
bool isWithoutRights(int code)
{
    return code == 1142 || code == 1143 || code == 1227 || code == 1370;
}

} // namespace

void MySqlDialect::prepare(QSqlDatabase &database) const
{
    limitConnect(database, ServerAnswerLimit::current());
}

void MySqlDialect::limitConnect(QSqlDatabase &database, std::chrono::milliseconds limit) const
{
    // Rows matched rather than rows changed, as the other engines count: a compare-and-set that
    // writes the value already there still reports its row.
    // A server that stops answering (a connection dropped without a word) ends the wait as a lost
    // connection: a connect within its own limit (in whole seconds), an answer a while after the
    // long work's, which the session's watchdog shortens to the standard limit for every answer of
    // other work. The watchdog thus always cuts first, and a statement it cuts is stopped on the
    // server; one the library cut would go on there.
    const auto connectSeconds = std::max<qint64>(1, (limit.count() + 999) / 1000);
    constexpr std::chrono::seconds WatchdogFirst{60};
    const auto longLimit =
        std::max(ServerAnswerLimit::current(), ServerAnswerLimit::LongWorkStandard) + WatchdogFirst;
    database.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS;MYSQL_OPT_CONNECT_TIMEOUT=%1;"
                                              "MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
                                   .arg(connectSeconds)
                                   .arg(longLimit.count()));
}

int MySqlDialect::connectionSocket(const QSqlDatabase &database) const
{
    return MariaDbHandle::socketOf(database);
}

QString MySqlDialect::serverSessionId(const QSqlDatabase &database) const
{
    const unsigned long id = MariaDbHandle::threadIdOf(database);
    return id == 0 ? QString() : QString::number(id);
}

SqlFailureKind MySqlDialect::failureKind(const QSqlError &error) const
{
    const int code = error.nativeErrorCode().toInt();
    if (isLostConnection(code))
        return SqlFailureKind::ConnectionLost;
    if (code == DeadlockRolledBack)
        return SqlFailureKind::Conflict;
    if (code == LockWaitEnded)
        return SqlFailureKind::Busy;
    if (isServerFull(code))
        return SqlFailureKind::ServerFull;
    if (isTooLarge(code))
        return SqlFailureKind::TooLarge;
    if (isWithoutRights(code))
        return SqlFailureKind::NoRights;
    return SqlFailureKind::Refused;
}

bool MySqlDialect::endsRowLockWaitPiece(const QSqlError &error) const
{
    return error.nativeErrorCode().toInt() == LockWaitEnded;
}

QString MySqlDialect::waitingInPieces(const QString &statement) const
{
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A booking's save reads and locks its row first: that read waits for the table as a write.
    static const QRegularExpression lockingRead(QStringLiteral("^\\s*SELECT\\b.*\\bFOR\\s+UPDATE\\s*;?\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
    if (!write.match(statement).hasMatch() && !lockingRead.match(statement).hasMatch())
        return statement;
    return QStringLiteral("SET STATEMENT lock_wait_timeout = 1 FOR ") + statement;
}

QStringList MySqlDialect::sessionStatements() const
{
    return {QStringLiteral("SET NAMES utf8mb4"), QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION'"),
            // The component's transactions read what others have committed.
            QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE"),
            // A row another workstation holds is waited for in pieces of a second, each ending the
            // statement alone (where the server's option does not end its transaction with it), so
            // that the wait is told on the window (RowLockWait).
            QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"),
            // What the server's administrator may set otherwise for every session: a transaction
            // may write (above), a statement outside a transaction is committed at once, a commit
            // ends its transaction and keeps the connection, an update or delete of any rows runs,
            // and a read gets all its rows.
            QStringLiteral("SET SESSION autocommit = 1, completion_type = 'NO_CHAIN', sql_safe_updates = 0, "
                           "sql_big_selects = 1, sql_select_limit = 18446744073709551615")};
}

QString MySqlDialect::columnType(const DBField &field) const
{
    if (field.sqlType == SqlType::Integer)
        return field.isIdColumn() ? QStringLiteral(" bigint(20) unsigned NOT NULL\n") : QStringLiteral(" bigint(20)\n");
    if (field.sqlType == SqlType::LongText && !field.isIdColumn())
        return QStringLiteral(" longblob\n");
    return QStringLiteral(" text\n");
}

QString MySqlDialect::tableEnd(const QString &primaryKeyColumn) const
{
    const QString primaryKey =
        primaryKeyColumn.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY (%1)").arg(primaryKeyColumn);
    return primaryKey + QStringLiteral(" ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n\n");
}

QString MySqlDialect::indexStatement(const QString &table, const QString &column) const
{
    return QStringLiteral("ALTER TABLE `%1` ADD INDEX (`%2`);\n").arg(table, column);
}

namespace {

// As many characters as the column holds, and of an unlimited text as far as a key reaches.
QString textLength(const DBField &field)
{
    const QString size = DBAdapter::getVarcharSize(field.sqlType);
    return size.isEmpty() || size.toInt() > 255 ? QStringLiteral("255") : size;
}

} // namespace

QString MySqlDialect::indexKeyPart(const DBField &field) const
{
    if (field.sqlType == SqlType::Integer)
        return field.column;
    return field.column + u'(' + textLength(field) + u')';
}

namespace {

QString generatedColumn(const QString &name, const QString &expression, const DBField &typeOf)
{
    const QString type = typeOf.sqlType == SqlType::Integer ? QStringLiteral("BIGINT")
                                                            : QStringLiteral("VARCHAR(") + textLength(typeOf) + u')';
    return QStringLiteral("%1 %2 AS (%3) VIRTUAL INVISIBLE").arg(name, type, expression);
}

} // namespace

QString MySqlDialect::expressionIndexColumn(const QString &name, const QString &expression, const DBField &typeOf) const
{
    return QStringLiteral(",%1\n,INDEX %2 (%2)\n").arg(generatedColumn(name, expression, typeOf), name);
}

QStringList MySqlDialect::missingExpressionIndexStatements(const IndexedExpression &index, bool valueHeld,
                                                           bool indexHeld) const
{
    QStringList statements;
    if (!valueHeld)
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                          .arg(index.table, generatedColumn(index.name, index.expression, *index.typeOf));
    if (!indexHeld)
        statements << missingIndexStatement(index.name, index.table, {index.name});
    return statements;
}

QStringList MySqlDialect::dropIndexStatements(const QString &name, const QString &table, bool ofExpression) const
{
    // Written for an index the catalogue holds, whose column is there with it.
    QStringList statements{QStringLiteral("DROP INDEX %1 ON %2").arg(name, table)};
    if (ofExpression)
        statements << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, name);
    return statements;
}

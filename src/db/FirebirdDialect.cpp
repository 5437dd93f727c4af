#include "db/FirebirdDialect.h"

#include "db/DBAdapter.h"
#include "db/DBField.h"
#include "db/FirebirdStatementCancel.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// Qt reports Firebird's SQLCODE; the message names the status code of the update conflict with a
// concurrent transaction, which SQLCODE -913 stands for.
const QString DeadlockSqlCode = QStringLiteral("-913");
const QString DeadlockStatusCode = QStringLiteral("335544336");
// The SQLCODE of failures that end the attachment: a network error, an attachment shut down.
const QString AttachmentGoneSqlCode = QStringLiteral("-902");
// "no permission for … access": the user lacks the right to a table or a statement.
const QString NoPermissionSqlCode = QStringLiteral("-551");
// The status of an attachment the server ended, which a schema change's failure names after its own
// SQLCODE (-607, "unsuccessful metadata update").
const QString AttachmentEndedText = QStringLiteral("connection shutdown");
// Where the server listens when the connection names no port.
constexpr int DefaultServerPort = 3050;
// The domain of the columns that hold an indexed expression's value, which marks them as such.
const QString IndexedValueDomain = QStringLiteral("INDEXED_VALUE");

// An expression naming a single column is indexed as that column; another's value needs a column
// of its own.
bool needsValueColumn(const QString &expression)
{
    return expression.contains(u' ');
}

// Runs the statement (without quotes) when the catalogue query finds a row, or finds none: the
// engine knows no IF EXISTS.
QString ifFound(bool found, const QString &catalogueQuery, const QString &statement)
{
    return QStringLiteral("IF (%1EXISTS(%2)) THEN EXECUTE STATEMENT '%3';")
        .arg(found ? QString() : QStringLiteral("NOT "), catalogueQuery, statement);
}

QString columnQuery(const QString &table, const QString &column)
{
    return QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
        .arg(table.toUpper(), column.toUpper());
}

// The text within a quoted SQL string literal.
QString literalText(QString text)
{
    return text.replace(u'\'', QStringLiteral("''"));
}

QString triggerQuery(const QString &trigger)
{
    return QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'").arg(trigger.toUpper());
}

QString block(const QStringList &steps)
{
    return QStringLiteral("EXECUTE BLOCK AS BEGIN ") + steps.join(u' ') + QStringLiteral(" END");
}

// The expression over the new values of a row's columns, as a trigger writes it.
QString ofNewRow(QString expression, const QStringList &columns)
{
    for (const QString &column : columns)
        expression.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column)),
                                              QRegularExpression::CaseInsensitiveOption),
                           QStringLiteral("NEW.") + column);
    return expression;
}

QString valueTrigger(const QString &trigger, const QString &table, const QString &column, const QString &value)
{
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE BEFORE INSERT OR UPDATE AS BEGIN NEW.%3 = %4; END")
        .arg(trigger, table, column, value);
}

// Sets the values of the rows written while those of before get theirs: the column counts as held
// (heldValueColumnsQuery) only once the trigger of its own name takes over, every row filled.
QString fillingTrigger(const QString &column)
{
    return column + QStringLiteral("_FILLING");
}

// The rows a batch fills, by their keys.
constexpr int FillBatch = 20000;

// Gives every row its value, a batch of keys at a time, each batch committed by itself: a batch
// holds its rows from other writers for a moment alone, and a fill stopped half-way keeps what the
// batches before it gave. A batch that meets a row another transaction changed runs again once
// that transaction has ended.
QString fillInBatches(const IndexedExpression &index)
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE first_key BIGINT; DECLARE filled SMALLINT; BEGIN "
               "first_key = (SELECT MIN(%1) FROM %2); "
               "WHILE (first_key IS NOT NULL) DO BEGIN "
               "filled = 0; "
               "BEGIN "
               "IN AUTONOMOUS TRANSACTION DO UPDATE %2 SET %3 = %4 WHERE %1 >= :first_key AND %1 < :first_key + %5 "
               "AND %3 IS DISTINCT FROM %4; "
               "filled = 1; "
               "WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict DO filled = 0; "
               "END "
               "IF (filled = 1) THEN first_key = (SELECT MIN(%1) FROM %2 WHERE %1 >= :first_key + %5); "
               "END END")
        .arg(index.rowKey, index.table, index.name, index.expression, QString::number(FillBatch));
}

} // namespace

QString FirebirdDialect::zeosDatabase(const QString &database) const
{
    // "server:/data/x.fdb" names the server in front of the file; a drive letter ("C:\x.fdb")
    // does not.
    const qsizetype colon = database.indexOf(u':');
    if (colon < 0 || colon == 1)
        return database;
    return database.mid(colon + 1);
}

void FirebirdDialect::prepare(QSqlDatabase &database) const
{
    // NUMERIC and DECIMAL values come back as exact texts.
    database.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

int FirebirdDialect::unlimitedAnswersPort(const QSqlDatabase &database) const
{
    if (database.port() > 0)
        return database.port();
    // The file's name may name the server and its port itself: "server/3051:/data/x.fdb". A file the
    // library opens itself has no connection to the port, and none is watched.
    const QString name = database.databaseName();
    const qsizetype colon = name.indexOf(u':');
    const qsizetype slash = name.indexOf(u'/');
    if (database.hostName().isEmpty() && colon > 1 && slash > 0 && slash < colon) {
        bool isNumber = false;
        const int port = name.mid(slash + 1, colon - slash - 1).toInt(&isNumber);
        if (isNumber)
            return port;
    }
    return DefaultServerPort;
}

std::optional<ServerAddress> FirebirdDialect::tcpServer(const QSqlDatabase &database) const
{
    QString host = database.hostName();
    const QString name = database.databaseName();
    const qsizetype colon = name.indexOf(u':');
    if (host.isEmpty() && colon > 1 && !name.mid(colon).startsWith(QStringLiteral("://")))
        host = name.left(colon).section(u'/', 0, 0);
    if (host.isEmpty())
        return std::nullopt;
    return ServerAddress{host, unlimitedAnswersPort(database)};
}

QString FirebirdDialect::errorMessage(const QSqlError &error) const
{
    const QString code = error.nativeErrorCode() == DeadlockSqlCode ? DeadlockStatusCode : error.nativeErrorCode();
    return SqlDialect::errorMessage(error) + QStringLiteral("\nISC ERROR CODE:") + code;
}

std::function<void()> FirebirdDialect::statementCancel(const QSqlDatabase &database) const
{
    return firebirdStatementCancel(database);
}

bool FirebirdDialect::dropConnectionOfUnendedTransaction(const QSqlDatabase &database) const
{
    return firebirdConnectionAbort(database);
}

SqlFailureKind FirebirdDialect::failureKind(const QSqlError &error) const
{
    if (error.nativeErrorCode() == AttachmentGoneSqlCode || error.databaseText().contains(AttachmentEndedText))
        return SqlFailureKind::ConnectionLost;
    // Another transaction changed the row since this one began: nothing this one does can change
    // it any more, and the work may be tried again in a new transaction.
    if (error.nativeErrorCode() == DeadlockSqlCode)
        return SqlFailureKind::Conflict;
    if (error.nativeErrorCode() == NoPermissionSqlCode)
        return SqlFailureKind::NoRights;
    return SqlFailureKind::Refused;
}

bool FirebirdDialect::isUpdateConflict(const QString &message) const
{
    return message.endsWith(QStringLiteral("\nISC ERROR CODE:") + DeadlockStatusCode);
}

QString FirebirdDialect::columnType(const DBField &field) const
{
    switch (field.sqlType) {
    case SqlType::Integer:
        return field.isIdColumn() ? QStringLiteral(" INTEGER NOT NULL\n") : QStringLiteral(" BIGINT\n");
    case SqlType::LongText:
        return field.isIdColumn() ? QStringLiteral("  BLOB SUB_TYPE TEXT\n") : QStringLiteral(" BLOB SUB_TYPE TEXT\n");
    case SqlType::UnlimitedText:
        return QStringLiteral(" BLOB SUB_TYPE TEXT\n");
    default:
        return QStringLiteral("  VARCHAR(%1)\n").arg(DBAdapter::getVarcharSize(field.sqlType));
    }
}

QString FirebirdDialect::tableEnd(const QString &primaryKeyColumn) const
{
    const QString primaryKey =
        primaryKeyColumn.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY(%1)").arg(primaryKeyColumn);
    return primaryKey + QStringLiteral(");\n\n");
}

QString FirebirdDialect::indexStatement(const QString &table, const QString &column) const
{
    return QStringLiteral("CREATE INDEX %2 ON %1(%2);\n").arg(table, column);
}

QString FirebirdDialect::selectFirstRows(int count, const QString &body, const QString &) const
{
    return QStringLiteral("SELECT FIRST ") + QString::number(count) + u' ' + body;
}

QString FirebirdDialect::containsCondition(const QString &column, const QString &text) const
{
    // CONTAINING knows no wildcards.
    return column + QStringLiteral(" CONTAINING '") + SqlEscaping::escape(text, escapeRule()) + u'\'';
}

QString FirebirdDialect::narrowIntegerColumnsQuery() const
{
    // Types 7 and 8: SMALLINT and INTEGER, also as NUMERIC without decimals. The system's own
    // tables are left out.
    return QStringLiteral(
        "SELECT TRIM(r.RDB$RELATION_NAME), TRIM(r.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON "
        "f.RDB$FIELD_NAME=r.RDB$FIELD_SOURCE WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0)=0 AND "
        "f.RDB$FIELD_TYPE IN (7, 8) AND COALESCE(f.RDB$FIELD_SCALE, 0)=0 AND f.RDB$COMPUTED_BLR IS NULL");
}

QString FirebirdDialect::changeColumnTypesStatement(const QString &table, const QList<DBField> &fields) const
{
    QStringList changes;
    for (const DBField &field : fields)
        changes << QStringLiteral("ALTER COLUMN %1 TYPE %2").arg(field.column, columnType(field).trimmed());
    return QStringLiteral("ALTER TABLE %1 %2;").arg(table, changes.join(QStringLiteral(", ")));
}

QStringList FirebirdDialect::missingExpressionIndexStatements(const IndexedExpression &index, bool,
                                                              bool indexHeld) const
{
    if (!needsValueColumn(index.expression))
        return {missingIndexStatement(index.name, index.table, {index.expression})};
    if (index.typeOf->sqlType != SqlType::Integer)
        return {};
    const QString domainQuery =
        QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = '%1'").arg(IndexedValueDomain);
    const QString valueOfNewRow = ofNewRow(index.expression, index.columns);
    QStringList statements{
        block({ifFound(false, domainQuery, QStringLiteral("CREATE DOMAIN %1 AS BIGINT").arg(IndexedValueDomain)),
               ifFound(false, columnQuery(index.table, index.name),
                       QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(index.table, index.name, IndexedValueDomain))}),
        valueTrigger(fillingTrigger(index.name), index.table, index.name, valueOfNewRow),
    };
    // Built on the empty column, the index holds the table's writes for a scan of its rows alone;
    // the values then reach it row by row.
    if (!indexHeld)
        statements << missingIndexStatement(index.name, index.table, {index.name});
    statements << fillInBatches(index)
               // The rows a transaction older than the filling trigger wrote after their batch.
               << QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS DISTINCT FROM %3")
                      .arg(index.table, index.name, index.expression)
               // Weighed while the column was empty, the index would count as useless.
               << weighIndexStatement(index.name)
               << block({QStringLiteral("EXECUTE STATEMENT '%1';")
                             .arg(SqlEscaping::escape(valueTrigger(index.name, index.table, index.name, valueOfNewRow),
                                                      escapeRule())),
                         ifFound(true, triggerQuery(fillingTrigger(index.name)),
                                 QStringLiteral("DROP TRIGGER ") + fillingTrigger(index.name))});
    return statements;
}

QString FirebirdDialect::tablesHoldingRowsQuery(const QStringList &tables) const
{
    // Each table's first row answers, whatever its size.
    QStringList tested;
    for (QString table : tables) {
        const QString literal = literalText(table);
        const QString quoted = table.replace(u'"', QStringLiteral("\"\""));
        tested
            << QStringLiteral("SELECT '%1' FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM \"%2\")").arg(literal, quoted);
    }
    return tested.join(QStringLiteral(" UNION ALL "));
}

QString FirebirdDialect::openWritesQuery(const QString &table) const
{
    // A transaction's counts per table: writes to other tables do not hold the index back.
    return QStringLiteral("SELECT DISTINCT t.MON$TRANSACTION_ID FROM MON$TRANSACTIONS t JOIN MON$TABLE_STATS s ON "
                          "s.MON$STAT_ID = t.MON$STAT_ID JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = "
                          "s.MON$RECORD_STAT_ID WHERE t.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                          "UPPER(s.MON$TABLE_NAME) = UPPER('%1') AND r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES + "
                          "r.MON$RECORD_DELETES > 0")
        .arg(literalText(table));
}

QString FirebirdDialect::heldValueColumnsQuery() const
{
    return QStringLiteral(
               "SELECT TRIM(f.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS f JOIN "
               "RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = f.RDB$FIELD_NAME AND t.RDB$RELATION_NAME = "
               "f.RDB$RELATION_NAME AND COALESCE(t.RDB$TRIGGER_INACTIVE, 0) = 0 WHERE f.RDB$FIELD_SOURCE = '%1'")
        .arg(IndexedValueDomain);
}

QStringList FirebirdDialect::dropIndexStatements(const QString &name, const QString &table, bool ofExpression) const
{
    QStringList statements = SqlDialect::dropIndexStatements(name, table, ofExpression);
    if (ofExpression)
        statements << block(
            {ifFound(true, triggerQuery(name), QStringLiteral("DROP TRIGGER ") + name),
             ifFound(true, triggerQuery(fillingTrigger(name)), QStringLiteral("DROP TRIGGER ") + fillingTrigger(name)),
             ifFound(true, columnQuery(table, name), QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, name))});
    return statements;
}

QString FirebirdDialect::indexedExpression(const QString &table, const QString &name, const QString &expression) const
{
    return needsValueColumn(expression) ? table + u'.' + name : expression;
}

QStringList FirebirdDialect::unusedSchemaRemainsStatements() const
{
    // The domain of the indexed values' columns goes with the last column of it.
    return {block({QStringLiteral("IF (EXISTS(SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = '%1') AND NOT "
                                  "EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_SOURCE = '%1')) THEN "
                                  "EXECUTE STATEMENT 'DROP DOMAIN %1';")
                       .arg(IndexedValueDomain)})};
}

QString FirebirdDialect::tableNamesQuery() const
{
    return QStringLiteral(
        "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0)=0 AND RDB$VIEW_BLR IS NULL");
}

QString FirebirdDialect::columnNamesQuery(const QString &table) const
{
    return QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='%1' AND "
                          "RDB$FIELD_SOURCE <> '%2'")
        .arg(table.toUpper(), IndexedValueDomain);
}

// One alternative per object: Firebird reads an index on (object, …) by its second column only
// under an equality on the object; a list of objects it reads by the object alone, each one's
// whole history.
QStringList FirebirdDialect::ofEachObject(const QString &objectColumn, const QList<qint64> &objects,
                                          const QString &condition) const
{
    QStringList alternatives;
    for (const qint64 object : objects) {
        const QString ofObject = QStringLiteral("%1 = %2").arg(objectColumn).arg(object);
        alternatives << (condition.isEmpty() ? ofObject : ofObject + QStringLiteral(" AND ") + condition);
    }
    return alternatives;
}

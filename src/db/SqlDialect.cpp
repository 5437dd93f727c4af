/*
 * Picks the dialect object for a connection type and supplies the SQL texts an engine uses unless
 * its own class overrides them. The defaults only build and return strings; running them is left
 * to the caller. The catalogue queries read information_schema and DATABASE(), and the column
 * changes use MODIFY, so an engine without these needs its own versions. The alternatives that
 * ofEachObject returns are meant to be passed on to anyOf, which joins them into one condition.
 */
#include "db/SqlDialect.h"

#include "db/DBField.h"
#include "db/FirebirdDialect.h"
#include "db/MySqlDialect.h"
#include "db/SqliteDialect.h"
#include "db/UnknownEngineDialect.h"

#include <QSqlError>
#include <QStringView>

namespace {

// What follows a LIKE pattern made by SqlEscaping::likeLiteral.
QString likeEscapeClause()
{
    // SQLite knows no escape character in LIKE unless the statement names one, so the clause has
    // to go with each escaped pattern.
    return QStringLiteral(" ESCAPE '") + QChar(SqlEscaping::LikeEscape) + u'\'';
}

} // namespace

// The objects are built at the first call and live until the program ends, so a caller may keep
// the reference.
const SqlDialect &SqlDialect::forConnectionType(const QString &connectionType)
{
    static const MySqlDialect mySql;
    static const SqliteDialect sqlite;
    static const FirebirdDialect firebird;
    // Built from mySql, which therefore has to be declared above it.
    static const UnknownEngineDialect unknown(mySql);
    if (connectionType == u"MySQL")
        return mySql;
    if (connectionType == u"SQLite")
        return sqlite;
    if (connectionType == u"Firebird")
        return firebird;
    return unknown;
}

QString SqlDialect::driverDatabaseName(const QString &database, const QString &) const
{
    return database;
}

void SqlDialect::prepare(QSqlDatabase &) const {}

QString SqlDialect::errorMessage(const QSqlError &error) const
{
    // The server's own words come first; the driver's text serves where the server gave none.
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

bool SqlDialect::isSchemaChange(const QString &statement)
{
    // Runs for every statement: only the first word is looked at, and only up to one letter
    // past the longest keyword; a keyword of another length is not compared.
    constexpr qsizetype LongestKeyword = 8;
    qsizetype start = 0;
    while (start < statement.size() && statement[start].isSpace())
        ++start;
    qsizetype end = start;
    // The ninth letter tells a longer word from a keyword: "RECREATED" yields nine letters and
    // matches nothing, where a stop at eight would have read RECREATE.
    while (end < statement.size() && end - start <= LongestKeyword && statement[end].isLetter())
        ++end;
    const QStringView keyword = QStringView(statement).mid(start, end - start);
    for (const QStringView schemaKeyword : {u"CREATE", u"ALTER", u"DROP", u"RECREATE"}) {
        if (keyword.size() == schemaKeyword.size() && keyword.compare(schemaKeyword, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString SqlDialect::tableNamesQuery() const
{
    return QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema=DATABASE()");
}

QString SqlDialect::selectFirstRows(int count, const QString &body, const QString &limitClause) const
{
    // Only a null clause gets the default, so a count of 10 gives " LIMIT 10"; an empty but
    // non-null clause leaves the select without a limit, and the count is then ignored.
    const QString limit = limitClause.isNull() ? QStringLiteral(" LIMIT ") + QString::number(count) : limitClause;
    return QStringLiteral("SELECT ") + body + limit;
}

QString SqlDialect::startsWithCondition(const QString &column, const QString &text) const
{
    return column + QStringLiteral(" LIKE '") + SqlEscaping::likeLiteral(text, escapeRule()) + QStringLiteral("%'") +
           likeEscapeClause();
}

QString SqlDialect::containsCondition(const QString &column, const QString &text) const
{
    // One arg() call fills all three places in a single pass, so a "%1" inside the searched text
    // is not replaced in turn.
    return QStringLiteral("(%1 LIKE '%%2%'%3 OR %1 LIKE '%2%'%3 OR %1 LIKE '%2'%3 OR %1 LIKE '%%2'%3)")
        .arg(column, SqlEscaping::likeLiteral(text, escapeRule()), likeEscapeClause());
}

QString SqlDialect::columnNamesQuery(const QString &table) const
{
    // An ordinary column's generation expression may be NULL or '', and COALESCE accepts both.
    return QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema=DATABASE() AND "
                          "table_name='%1' AND COALESCE(generation_expression, '') = ''")
        .arg(table);
}

QString SqlDialect::addColumnStatement(const QString &table, const QString &column, const DBField &typeOf) const
{
    return QStringLiteral("ALTER TABLE %1 ADD %2 %3;").arg(table, column, columnType(typeOf).trimmed());
}

QString SqlDialect::dropColumnStatement(const QString &table, const QString &column) const
{
    return QStringLiteral("ALTER TABLE %1 DROP %2;").arg(table, column);
}

QString SqlDialect::narrowIntegerColumnsQuery() const
{
    return QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                          "table_schema=DATABASE() AND COALESCE(generation_expression, '') = '' AND data_type IN "
                          "('tinyint', "
                          "'smallint', 'mediumint', 'int')");
}

QString SqlDialect::changeColumnTypesStatement(const QString &table, const QList<DBField> &fields) const
{
    QStringList changes;
    // All columns go into one ALTER TABLE; the list must hold at least one field.
    for (const DBField &field : fields)
        changes << QStringLiteral("MODIFY %1 %2").arg(field.column, columnType(field).trimmed());
    return QStringLiteral("ALTER TABLE %1 %2;").arg(table, changes.join(QStringLiteral(", ")));
}

QString SqlDialect::indexKeyPart(const DBField &field) const
{
    return field.column;
}

QStringList SqlDialect::dropIndexStatements(const QString &name, const QString &, bool) const
{
    return {QStringLiteral("DROP INDEX ") + name};
}

// Each step takes the least value above the last: for '', 'A', 'A', 'B' it finds 'A', 'B', then
// NULL, which ends the recursion and is filtered out. An empty table starts with NULL and yields
// no row.
QString SqlDialect::distinctValuesQuery(const QString &table, const QString &expression) const
{
    // A text above '' is neither empty nor NULL.
    return QStringLiteral("WITH RECURSIVE ids(id) AS (SELECT MIN(%2) FROM %1 WHERE %2 > '' UNION ALL "
                          "SELECT (SELECT MIN(%2) FROM %1 WHERE %2 > ids.id) FROM ids WHERE ids.id IS NOT NULL) "
                          "SELECT id FROM ids WHERE id IS NOT NULL")
        .arg(table, expression);
}

QStringList SqlDialect::ofEachObject(const QString &objectColumn, const QList<qint64> &objects,
                                     const QString &condition) const
{
    QStringList ids;
    for (const qint64 object : objects)
        ids << QString::number(object);
    const QString ofObjects = objectColumn + QStringLiteral(" IN (") + ids.join(u',') + u')';
    // Objects 3 and 7 give "column IN (3,7) AND condition"; the condition gets no parentheses, so
    // one with an OR at its top level must bring its own.
    return {condition.isEmpty() ? ofObjects : ofObjects + QStringLiteral(" AND ") + condition};
}

QString SqlDialect::anyOf(const QString &, const QString &, const QStringList &alternatives) const
{
    // AND binds tighter than OR, so the alternatives need no parentheses of their own; the outer
    // pair lets a caller add further conditions with AND.
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + u')';
}

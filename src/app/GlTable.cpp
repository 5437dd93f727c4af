/*
 * Reads and writes key/value rows through the caller's KxSQL, taking table and column names from
 * the DBAdapter dictionary. Single reads and writes both start with selectKey, whose result stays
 * in the KxSQL's data set; reading several keys uses one select of its own. Nothing here opens a
 * transaction, so the select and the following write are separate statements.
 */
#include "app/GlTable.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"

namespace {

QString tableName()
{
    return DBAdapter::getInstance().getTableName(DBTables::GL);
}

QString column(const QString &key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::GL, key);
}

QString keyCondition(KxSQL &sql, const QString &key)
{
    return QStringLiteral("WHERE ") + column(QStringLiteral("KEY")) + u'=' + sql.quotedValue(key);
}

bool selectKey(KxSQL &sql, const QString &key)
{
    // Replaces the data set the KxSQL held, so a caller still walking through rows needs another
    // KxSQL for this.
    sql.Select(tableName(), QStringLiteral("*"), keyCondition(sql, key));
    return sql.isDataAvailable();
}

} // namespace

namespace GlTable {

std::optional<QString> read(KxSQL &sql, const QString &key)
{
    if (!selectKey(sql, key))
        return std::nullopt;
    return sql.getDataSet().fieldByName(column(QStringLiteral("VALUE"))).asString();
}

QHash<QString, QString> readEach(KxSQL &sql, const QStringList &keys)
{
    QStringList quoted;
    for (const QString &key : keys)
        quoted << sql.quotedValue(key);
    const QString keyColumn = column(QStringLiteral("KEY"));
    QHash<QString, QString> values;
    sql.Select(tableName(), QStringLiteral("*"),
               QStringLiteral("WHERE ") + keyColumn + QStringLiteral(" IN (") + quoted.join(u',') + u')');
    if (!sql.isDataAvailable())
        return values;
    const QString valueColumn = column(QStringLiteral("VALUE"));
    KxDataSet &rows = sql.getDataSet();
    // Several rows may carry the same key. The first one returned wins, as in read: rows "a" and
    // then "b" for one key give "a".
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString key = rows.fieldByName(keyColumn).asString();
        if (!values.contains(key))
            values.insert(key, rows.fieldByName(valueColumn).asString());
    }
    return values;
}

bool write(KxSQL &sql, const QString &key, const QString &value)
{
    const QString valueColumn = column(QStringLiteral("VALUE"));
    // The update uses the same condition as the select, so duplicate rows of a key all receive the
    // new value.
    if (selectKey(sql, key))
        return sql.Update(tableName(), {valueColumn}, {value}, keyCondition(sql, key));
    return sql.Insert(tableName(), {column(QStringLiteral("KEY")), valueColumn}, {key, value}, QString());
}

} // namespace GlTable

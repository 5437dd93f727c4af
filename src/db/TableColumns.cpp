/*
 * Runs the catalogue queries that the connection's dialect writes and gathers the names, trimmed
 * and in lower case so that they compare regardless of case. An empty query or a failed one gives
 * an empty result, not an error. The rows are read from the data set of the KxSQL passed in, which
 * is left at its end.
 */
#include "db/TableColumns.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

namespace {

QString lowerName(const QString &name)
{
    return name.trimmed().toLower();
}

// The first column of the catalogue query's rows in lower case.
QStringList namesOf(KxSQL &sql, const QString &query)
{
    QStringList columns;
    if (query.isEmpty() || !sql.Query(query))
        return columns;
    KxDataSet &result = sql.getDataSet();
    for (result.first(); !result.eof(); result.next())
        columns << lowerName(result.field(0).asString());
    return columns;
}

} // namespace

QStringList TableColumns::of(KxSQL &sql, const QString &table)
{
    return namesOf(sql, sql.dialect().columnNamesQuery(table));
}

bool TableColumns::has(KxSQL &sql, const QString &table, const QString &column)
{
    // Asks the catalogue anew at each call; a missing table gives false as well.
    return of(sql, table).contains(column.toLower());
}

TableColumns::NarrowIntegers TableColumns::narrowIntegers(KxSQL &sql)
{
    NarrowIntegers columns;
    const QString query = sql.dialect().narrowIntegerColumnsQuery();
    if (query.isEmpty() || !sql.Query(query))
        return columns;
    KxDataSet &result = sql.getDataSet();
    // The first field is the table, the second its column. The table's list is created at its
    // first row, so the rows may come in any order.
    for (result.first(); !result.eof(); result.next())
        columns[lowerName(result.field(0).asString())] << lowerName(result.field(1).asString());
    return columns;
}

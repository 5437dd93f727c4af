#include "db/TableColumns.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

QStringList TableColumns::of(KxSQL &sql, const QString &table)
{
    QStringList columns;
    if (!sql.Query(sql.dialect().columnNamesQuery(table)))
        return columns;
    KxDataSet &result = sql.getDataSet();
    for (result.first(); !result.eof(); result.next())
        columns << result.field(0).asString().trimmed().toLower();
    return columns;
}

bool TableColumns::has(KxSQL &sql, const QString &table, const QString &column)
{
    return of(sql, table).contains(column.toLower());
}

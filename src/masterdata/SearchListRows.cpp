/*
 * Copies a query result into text rows, so the caller no longer depends on the data set.
 */
#include "masterdata/SearchListRows.h"

#include "db/Kxsql.h"

QList<QStringList> searchListRows(KxSQL &sql, const QStringList &columns)
{
    QList<QStringList> rows;
    KxDataSet &data = sql.getDataSet();
    // Without an active result there is nothing to walk.
    if (!data.isActive())
        return rows;
    for (data.first(); !data.eof(); data.next()) {
        QStringList row;
        for (const QString &column : columns)
            row << data.fieldByName(column).asString();
        rows << row;
    }
    return rows;
}

#pragma once

#include "db/KxDataSet.h"
#include "db/Kxsql.h"

#include <QStringList>

// The names of the indexes an SQLite database holds, as its catalogue lists them.
inline QStringList sqliteIndexNames(KxSQL &sql)
{
    QStringList names;
    if (!sql.Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")))
        return names;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString();
    return names;
}

#pragma once

#include "db/Minidb.h"

#include <QList>
#include <QString>
#include <QStringList>

// The stored text of a mini table with the fields and rows given, as the shared settings hold it.
inline QString miniTableText(const QStringList &fields, const QList<QStringList> &rows)
{
    TMiniDB table;
    table.CreateDBText(fields);
    for (const QStringList &row : rows)
        table.NewRecordText(row);
    return table.RawText();
}

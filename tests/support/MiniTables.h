#pragma once

#include "db/Minidb.h"

#include <QList>
#include <QStringList>

// A list text of the given fields and records.
inline QString miniTable(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB table;
    table.CreateDBText(fields);
    for (const QStringList &record : records)
        table.NewRecordText(record);
    return table.RawText();
}

// The records of a list text, each by position.
inline QList<QStringList> recordsOf(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    QList<QStringList> records;
    for (qsizetype row = 0; row < table.GetRecordCount(); ++row)
        records << table.GetRecordText(row);
    return records;
}

inline QStringList fieldsOf(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    return table.GetFieldNamesText();
}

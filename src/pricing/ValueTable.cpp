/*
 * Reads a stored list's text into plain rows once, so that later look-ups need no TMiniDB.
 */
#include "pricing/ValueTable.h"

#include "db/Minidb.h"

ValueTable::ValueTable(const QString &text)
{
    // An empty text is a table without fields and rows.
    if (text.isEmpty())
        return;
    TMiniDB table;
    table.WriteRawText(text);
    m_fieldCount = table.GetFieldCount();
    const qsizetype rows = table.GetRecordCount();
    m_rows.reserve(rows);
    for (qsizetype index = 0; index < rows; ++index)
        m_rows.append(table.GetRecordText(index));
}

QString ValueTable::value(qsizetype row, qsizetype position) const
{
    const QStringList &values = m_rows[row];
    return position < values.size() ? values[position] : QString();
}

qsizetype ValueTable::findRow(const QString &name) const
{
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        // Taken through value(), so a row without values compares as an empty name.
        if (value(index, 0) == name)
            return index;
    }
    return -1;
}

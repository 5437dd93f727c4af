/*
 * Turns checked rows of a column table into result columns, and a flat list of cells into a
 * caption with sub-items.
 */
#include "reports/ResultColumns.h"

#include "reports/SearchColumns.h"

QList<ResultColumn> checkedResultColumns(qint8 listType, const QList<int> &checkedRows)
{
    const SearchColumnTable table = getColumnTable(listType);
    QList<ResultColumn> columns;
    for (const int row : checkedRows) {
        // The row indexes the table directly, so it must lie within it.
        const QString caption = QString::fromUtf8(table.rows[row].caption);
        columns << ResultColumn{caption, ResultColumnWidth, listType, getColumnAlignment(listType, caption)};
    }
    return columns;
}

ResultRow cellsRow(const QStringList &cells)
{
    ResultRow row;
    // An empty list gives an empty caption and no sub-items.
    row.caption = cells.value(0);
    row.subItems = cells.mid(1);
    return row;
}

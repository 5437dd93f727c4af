/*
 * Holds the editing rules of the charge rows as plain functions without state of their own. A row
 * is a list of cell texts whose flags are "1" or "0"; the editing functions change the caller's
 * rows in place.
 */
#include "masterdata/ChargeGridRows.h"

#include "db/Minidb.h"
#include "masterdata/RentObjectListTexts.h"

namespace ChargeGridRows {

namespace {

const QString One = QStringLiteral("1");
const QString Zero = QStringLiteral("0");

bool isFlagColumn(int column)
{
    return column == DayPriceColumn || column == ToOwnerColumn || column == ToOwnerTaxFreeColumn;
}

} // namespace

QStringList emptyRow()
{
    return {QString(), QString(), Zero, Zero, Zero};
}

QList<QStringList> fromListText(const QString &text)
{
    QList<QStringList> rows = loadChargesText(text);
    if (rows.isEmpty())
        rows << emptyRow();
    return rows;
}

QList<QStringList> fromFiveFieldListText(const QString &text)
{
    TMiniDB db;
    db.WriteRawText(text);
    if (db.GetFieldCount() != ColumnCount)
        return {emptyRow()};
    return fromListText(text);
}

void appendRow(QList<QStringList> &rows)
{
    rows << emptyRow();
}

void dropRow(QList<QStringList> &rows, int current)
{
    if (rows.size() <= 1) {
        rows = {emptyRow()};
        return;
    }
    // An index outside the rows, such as -1, changes nothing.
    if (current >= 0 && current < rows.size())
        rows.removeAt(current);
}

void toggle(QList<QStringList> &rows, int row, int column)
{
    if (row < 0 || row >= rows.size() || !isFlagColumn(column))
        return;
    QStringList &cells = rows[row];
    // Short rows are filled up with "0" first, so that each flag column can be indexed.
    while (cells.size() < ColumnCount)
        cells << Zero;
    cells[column] = cells.at(column) == One ? Zero : One;
    excludeOtherOwnerFlag(cells, column);
}

// Acts only when the cell now holds "1"; clearing one flag leaves the other alone. With "Egt." at
// 1, setting "Egt.StrFr." turns 1 and 0 into 0 and 1.
void excludeOtherOwnerFlag(QStringList &cells, int column)
{
    if (cells.size() < ColumnCount || cells.at(column) != One)
        return;
    if (column == ToOwnerColumn)
        cells[ToOwnerTaxFreeColumn] = Zero;
    if (column == ToOwnerTaxFreeColumn)
        cells[ToOwnerColumn] = Zero;
}

} // namespace ChargeGridRows

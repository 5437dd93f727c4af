/*
 * Shows charge rows in a five-column grid and hands them in and out as plain text lists, with grid
 * row 0 kept out of the data. Appending and dropping work on a copy: rows() reads the grid,
 * ChargeGridRows changes the list and setRows() writes everything back. The same rules object also
 * supplies the first empty row and keeps the two owner flags apart.
 */
#include "masterdata/ChargeGridView.h"

#include "masterdata/ChargeGridRows.h"
#include "platform/CommandConnect.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/TypedNumberCheck.h"

#include <algorithm>

namespace ChargeGridView {

void setUp(TCheckStringGrid &grid, const QString &nameTitle)
{
    grid.setFields({{nameTitle, FieldType::Unknown},
                    {QStringLiteral("Wert"), FieldType::Unknown},
                    {QStringLiteral("TPreis"), FieldType::Boolean},
                    {QStringLiteral("Egt."), FieldType::Boolean},
                    {QStringLiteral("Egt.StrFr."), FieldType::Boolean}});
    checkTypedNumberColumns(grid, {{1, TypedNumber::Kind::Amount, true, QStringLiteral("Wert")}});
    setRows(grid, {ChargeGridRows::emptyRow()});
    grid.setColWidth(0, 110);
    for (int col = 1; col < ChargeGridRows::ColumnCount; ++col)
        grid.setColWidth(col, 52);
    // Connected after the first setRows(), so that filling does not reach the handler. The grid is
    // also the connection's context, so the captured reference is not used once the grid is gone.
    connectCommand(&grid, &TCheckStringGrid::cellDataChanged, &grid, [&grid](int col, int row, const QString &) {
        if (row < 1)
            return;
        QStringList cells = grid.rowTexts(row);
        ChargeGridRows::excludeOtherOwnerFlag(cells, col);
        grid.setRowTexts(row, cells);
    });
}

QList<QStringList> rows(const TCheckStringGrid &grid)
{
    QList<QStringList> result;
    for (int row = 1; row < grid.rowCount(); ++row)
        result << grid.rowTexts(row);
    return result;
}

void setRows(TCheckStringGrid &grid, const QList<QStringList> &rows)
{
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    grid.setFixedRows(1);
    for (int row = 0; row < rows.size(); ++row)
        grid.setRowTexts(row + 1, rows.at(row));
}

void appendRow(TCheckStringGrid &grid)
{
    QList<QStringList> current = rows(grid);
    ChargeGridRows::appendRow(current);
    setRows(grid, current);
}

void dropCurrentRow(TCheckStringGrid &grid)
{
    QList<QStringList> current = rows(grid);
    // Grid rows count from 1, list indexes from 0: current row 3 drops index 2. A current row of 0
    // or below is raised to 1 and drops the first data row.
    ChargeGridRows::dropRow(current, std::max(grid.row(), 1) - 1);
    setRows(grid, current);
}

} // namespace ChargeGridView

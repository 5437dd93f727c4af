#pragma once

#include <QList>
#include <QStringList>

class TCheckStringGrid;

// A charges or discounts grid on screen, driven by the rules of ChargeGridRows: used by a rental
// object's grids and by the agency-wide ones.
namespace ChargeGridView {

// The five columns under the given name-column title, one empty data row, the owner flags kept
// exclusive when a check cell is clicked, and "Wert" taking only an amount (or nothing).
void setUp(TCheckStringGrid &grid, const QString &nameTitle);
QList<QStringList> rows(const TCheckStringGrid &grid);
void setRows(TCheckStringGrid &grid, const QList<QStringList> &rows);
// "Neu" and "Löschen".
void appendRow(TCheckStringGrid &grid);
void dropCurrentRow(TCheckStringGrid &grid);

} // namespace ChargeGridView

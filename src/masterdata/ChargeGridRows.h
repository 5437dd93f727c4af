#pragma once

#include <QList>
#include <QStringList>

// The editing rules of a charges or discounts grid (description, value, "TPreis", "Egt.",
// "Egt.StrFr."), shared by a rental object's grids and the agency-wide ones. Rows are the data
// rows without the title row; the grid always keeps at least one.
namespace ChargeGridRows {

inline constexpr int DescriptionColumn = 0;
inline constexpr int DayPriceColumn = 2;
inline constexpr int ToOwnerColumn = 3;
inline constexpr int ToOwnerTaxFreeColumn = 4;
inline constexpr int ColumnCount = 5;

QStringList emptyRow();
// One data row per record, or the single empty row.
QList<QStringList> fromListText(const QString &text);
// Only lists of exactly five fields are shown; any other keeps the single empty row.
QList<QStringList> fromFiveFieldListText(const QString &text);
void appendRow(QList<QStringList> &rows);
// The only row is emptied instead of removed.
void dropRow(QList<QStringList> &rows, int current);
// After a flag cell of the row was set: "Egt." and "Egt.StrFr." exclude each other.
void excludeOtherOwnerFlag(QStringList &cells, int column);
// Toggles a flag cell; "Egt." and "Egt.StrFr." exclude each other. Other columns stay.
void toggle(QList<QStringList> &rows, int row, int column);

} // namespace ChargeGridRows

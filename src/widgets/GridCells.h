#pragma once

#include <QList>
#include <QStringList>

// The texts of a string grid, addressed as Cells[col][row]: row 0 is the title
// row when the grid has one. Reading outside the grid gives an empty text; writing there is
// ignored. There is always at least one column and one row.
class GridCells {
public:
    GridCells(int colCount, int rowCount);

    int colCount() const { return m_colCount; }
    void setColCount(int count);
    int rowCount() const { return int(m_rows.size()); }
    void setRowCount(int count);

    bool contains(int col, int row) const;
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    QStringList rowTexts(int row) const;
    // Texts beyond the column count are dropped, missing ones become empty.
    void setRowTexts(int row, const QStringList &texts);
    QStringList colTexts(int col) const;

    // An empty row before `row` (at the end when row is the row count).
    void insertRow(int row);
    // The rows below move up; the last row is never deleted.
    void deleteRow(int row);

private:
    QStringList emptyRow() const;

    int m_colCount;
    QList<QStringList> m_rows;
};

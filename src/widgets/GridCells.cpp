/*
 * Stores a grid's texts as one string list per row. There is at least one row and one column, and
 * each row holds exactly m_colCount texts, which cell and setCell rely on when they index after
 * checking the range.
 */
#include "widgets/GridCells.h"

#include <algorithm>

GridCells::GridCells(int colCount, int rowCount) : m_colCount(std::max(1, colCount))
{
    // Needs m_colCount already set, as the rows get that width.
    setRowCount(rowCount);
}

void GridCells::setColCount(int count)
{
    m_colCount = std::max(1, count);
    for (QStringList &row : m_rows)
        row.resize(m_colCount);
}

void GridCells::setRowCount(int count)
{
    const int rows = std::max(1, count);
    m_rows.resize(rows);
    // Rows just added are empty lists until they are widened here.
    for (QStringList &row : m_rows)
        row.resize(m_colCount);
}

bool GridCells::contains(int col, int row) const
{
    return col >= 0 && col < m_colCount && row >= 0 && row < rowCount();
}

QString GridCells::cell(int col, int row) const
{
    return contains(col, row) ? m_rows.at(row).at(col) : QString();
}

void GridCells::setCell(int col, int row, const QString &text)
{
    if (contains(col, row))
        m_rows[row][col] = text;
}

QStringList GridCells::rowTexts(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows.at(row) : QStringList();
}

void GridCells::setRowTexts(int row, const QStringList &texts)
{
    if (row < 0 || row >= rowCount())
        return;
    // A row of the grid's width is shared, not copied.
    if (texts.size() == m_colCount) {
        m_rows[row] = texts;
        return;
    }
    QStringList resized = texts;
    // In a three-column grid, two texts gain an empty third, and of five the last two are dropped.
    resized.resize(m_colCount);
    m_rows[row] = resized;
}

QStringList GridCells::colTexts(int col) const
{
    QStringList texts;
    // A column outside the grid still yields one empty text per row.
    for (int row = 0; row < rowCount(); ++row)
        texts.append(cell(col, row));
    return texts;
}

void GridCells::insertRow(int row)
{
    // A negative row inserts at the top, one past the end appends.
    m_rows.insert(std::clamp(row, 0, rowCount()), emptyRow());
}

void GridCells::deleteRow(int row)
{
    if (row >= 0 && row < rowCount() && rowCount() > 1)
        m_rows.removeAt(row);
}

QStringList GridCells::emptyRow() const
{
    QStringList row;
    row.resize(m_colCount);
    return row;
}

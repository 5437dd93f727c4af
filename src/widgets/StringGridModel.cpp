/*
 * Presents a GridCells table to Qt's views, translating between grid rows, which count the title
 * row, and model rows, which leave it out. Changes to the counts are wrapped in Qt's begin and end
 * calls with model numbers, or in a full reset where the title row is involved. A typed text
 * enters through setData, passes checkedEdit and reaches setCell, whereas texts the program sets
 * skip the check.
 */
#include "widgets/StringGridModel.h"

#include "platform/CommandEdge.h"
#include "widgets/VclColor.h"

#include <algorithm>

StringGridModel::StringGridModel(int colCount, int rowCount, QObject *parent)
    : QAbstractTableModel(parent), m_cells(colCount, rowCount)
{
}

// Settings that change what every cell means reset the model; grids are small.
void StringGridModel::changeStructure(const std::function<void()> &change)
{
    beginResetModel();
    change();
    endResetModel();
}

void StringGridModel::setColCount(int count)
{
    const int oldCount = m_cells.colCount();
    const int newCount = std::max(1, count);
    if (newCount > oldCount) {
        beginInsertColumns({}, oldCount, newCount - 1);
        m_cells.setColCount(newCount);
        endInsertColumns();
    } else if (newCount < oldCount) {
        beginRemoveColumns({}, newCount, oldCount - 1);
        m_cells.setColCount(newCount);
        endRemoveColumns();
    }
}

void StringGridModel::setRowCount(int count)
{
    const int oldCount = m_cells.rowCount();
    const int newCount = std::max(1, count);
    if (newCount > oldCount) {
        // Model numbers leave out the title row: with one fixed row, growing from 5 to 8 grid rows
        // inserts model rows 4 to 6.
        beginInsertRows({}, oldCount - m_fixedRows, newCount - m_fixedRows - 1);
        m_cells.setRowCount(newCount);
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows({}, newCount - m_fixedRows, oldCount - m_fixedRows - 1);
        m_cells.setRowCount(newCount);
        endRemoveRows();
    }
}

void StringGridModel::setCell(int col, int row, const QString &text)
{
    if (!m_cells.contains(col, row))
        return;
    m_cells.setCell(col, row, text);
    if (row < m_fixedRows) {
        // The title row has no model index, so its change is announced as a header change.
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex index = indexOf(col, row);
        emit dataChanged(index, index);
    }
}

// A list shorter than the grid clears the remaining cells, as value() gives an empty text past its
// end; surplus texts are ignored.
void StringGridModel::setRowTexts(int row, const QStringList &texts)
{
    for (int col = 0; col < m_cells.colCount(); ++col)
        setCell(col, row, texts.value(col));
}

void StringGridModel::setRowsTexts(int firstRow, const QList<QStringList> &rows)
{
    const int columns = m_cells.colCount();
    // Rows past the grid's end are dropped: four rows written from row 3 of a 5-row grid give
    // lastRow 4, so only two are stored. An empty list gives a lastRow below firstRow and writes
    // nothing.
    const int lastRow = std::min(firstRow + static_cast<int>(rows.size()), m_cells.rowCount()) - 1;
    if (firstRow < m_fixedRows || lastRow < firstRow)
        return;
    for (int row = firstRow; row <= lastRow; ++row)
        m_cells.setRowTexts(row, rows.at(row - firstRow));
    emit dataChanged(indexOf(0, firstRow), indexOf(columns - 1, lastRow));
}

void StringGridModel::insertRow(int row)
{
    const int at = std::clamp(row, 0, m_cells.rowCount());
    // A row put before the title row becomes the new title and the old one turns into data, which
    // no plain row insertion describes.
    if (at < m_fixedRows) {
        changeStructure([&] { m_cells.insertRow(at); });
        return;
    }
    beginInsertRows({}, at - m_fixedRows, at - m_fixedRows);
    m_cells.insertRow(at);
    endInsertRows();
}

void StringGridModel::deleteRow(int row)
{
    // The last remaining row stays, in keeping with the minimum of 1 in setRowCount.
    if (row < 0 || row >= m_cells.rowCount() || m_cells.rowCount() == 1)
        return;
    if (row < m_fixedRows) {
        changeStructure([&] { m_cells.deleteRow(row); });
        return;
    }
    beginRemoveRows({}, row - m_fixedRows, row - m_fixedRows);
    m_cells.deleteRow(row);
    endRemoveRows();
}

void StringGridModel::setFixedRows(int count)
{
    changeStructure([&] { m_fixedRows = std::clamp(count, 0, 1); });
}

void StringGridModel::setFixedCols(int count)
{
    changeStructure([&] { m_fixedCols = std::max(0, count); });
}

void StringGridModel::setEditable(bool editable)
{
    changeStructure([&] { m_editable = editable; });
}

void StringGridModel::setTitleOverrides(const QStringList &titles)
{
    m_titleOverrides = titles;
    emit headerDataChanged(Qt::Horizontal, 0, m_cells.colCount() - 1);
}

QModelIndex StringGridModel::indexOf(int col, int row) const
{
    // The title row gives model row -1, for which index() returns an invalid index.
    return index(row - m_fixedRows, col);
}

int StringGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_cells.rowCount() - m_fixedRows);
}

int StringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cells.colCount();
}

QVariant StringGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_cells.cell(index.column(), gridRow(index));
    if (role == Qt::BackgroundRole && index.column() < m_fixedCols)
        return vclColor(clBtnFace);
    return {};
}

bool StringGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The check may read the database; Qt's view commits the edit, so a failure ends here, told,
    // and the edit is not taken.
    std::optional<QString> text;
    if (!CommandEdge::run([&] { text = checkedEdit(index.column(), gridRow(index), value.toString()); }) || !text)
        return false;
    setCell(index.column(), gridRow(index), *text);
    // Emitted after the store, so a handler that reads the cell finds the new text.
    emit cellEdited(index.column(), gridRow(index));
    return true;
}

// Without a check the text passes unchanged. editRefused is emitted only when the check returns
// nothing; a check that throws leaves before the signal.
std::optional<QString> StringGridModel::checkedEdit(int col, int row, const QString &text)
{
    std::optional<QString> checked = m_editCheck ? m_editCheck(col, row, text) : text;
    if (!checked)
        emit editRefused(col, row);
    return checked;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable && index.column() >= m_fixedCols)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || m_fixedRows == 0)
        return {};
    // Overrides replace row 0 as a whole: a section past the end of the list gets an empty title,
    // not the text of row 0.
    if (!m_titleOverrides.isEmpty())
        return m_titleOverrides.value(section);
    return m_cells.cell(section, 0);
}

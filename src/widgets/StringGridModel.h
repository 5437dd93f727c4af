#pragma once

#include "widgets/GridCells.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

// Adapts a string grid's cells to Qt's views: with a title row, grid row 0 becomes the
// horizontal header and grid row r the model's row r - 1. The first fixed columns are painted in
// the button-face colour and never edited.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int colCount, int rowCount, QObject *parent = nullptr);

    const GridCells &cells() const { return m_cells; }
    void setColCount(int count);
    void setRowCount(int count);
    void setCell(int col, int row, const QString &text);
    void setRowTexts(int row, const QStringList &texts);
    // Writes the rows from firstRow on, the grid's rows as they are, with one change signal.
    void setRowsTexts(int firstRow, const QList<QStringList> &rows);
    void insertRow(int row);
    void deleteRow(int row);

    // 1: row 0 is the title row; 0: every row is a data row.
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int count);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    // Data cells outside the fixed columns may be edited in place.
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    // Titles shown in place of row 0's texts; an empty list shows row 0's texts.
    void setTitleOverrides(const QStringList &titles);

    // A form's say on a text the user typed into a cell: the text to store, or nothing to keep the
    // cell as it was (editRefused follows). Without a check every typed text is stored.
    using EditCheck = std::function<std::optional<QString>(int col, int row, const QString &text)>;
    void setEditCheck(EditCheck check) { m_editCheck = std::move(check); }
    std::optional<QString> checkedEdit(int col, int row, const QString &text);

    QModelIndex indexOf(int col, int row) const;
    int gridRow(const QModelIndex &index) const { return index.row() + m_fixedRows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user edited a cell in place.
    void cellEdited(int col, int row);
    // The check kept a cell from taking the text the user typed.
    void editRefused(int col, int row);

private:
    void changeStructure(const std::function<void()> &change);

    GridCells m_cells;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_editable = false;
    QStringList m_titleOverrides;
    EditCheck m_editCheck;
};

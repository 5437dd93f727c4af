#pragma once

#include "widgets/StringGridModel.h"

#include <QTableView>
#include <functional>

// A cell of a grid by column and row; {-1, -1} is no cell.
struct GridCoord {
    int col = -1;
    int row = -1;

    bool isValid() const { return col >= 0 && row >= 0; }
    friend bool operator==(const GridCoord &, const GridCoord &) = default;
};

// A string grid: texts addressed as Cells[col][row], row 0 the title row
// (shown as the header) while fixedRows is 1, the first fixedCols columns fixed, a current cell
// that the user moves only onto cells that selectCell allows. Counts include the title row, as
// RowCount does. Defaults: 5 × 5 cells, one fixed row and column.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    using QTableView::edit;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList &texts);
    // The rows from firstRow on at once: a list of thousands fills without a signal per cell.
    void setRowsTexts(int firstRow, const QList<QStringList> &rows);
    QStringList colTexts(int col) const;

    int colCount() const;
    virtual void setColCount(int count);
    int rowCount() const;
    void setRowCount(int count);
    int fixedRows() const;
    // 0 or 1.
    void setFixedRows(int count);
    int fixedCols() const;
    void setFixedCols(int count);

    // A new empty row at the end; returns its number.
    int addRow();
    // An empty row before `row`.
    void insertRow(int row);
    // The rows below move up.
    void deleteRow(int row);

    // The current cell, or -1 when there is none.
    int col() const;
    int row() const;
    GridCoord currentCell() const;
    // Moves the current cell as a click would: only where selectCell allows.
    void setCurrentCell(int col, int row);

    // The data cell at a point of the viewport, or {-1, -1}.
    GridCoord cellAt(const QPoint &viewportPos) const;
    // A data cell's rectangle in the viewport (empty for the title row).
    QRect cellRect(int col, int row) const;

    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    // Keeps the cells out of the grid's rightmost pixels, where the form lays a control of its own
    // over the grid (a search list's scroll bar), so that control hides none of them.
    void leaveRightEdgeFree(int width);

    // A form's own say on which cells may become current, asked after the grid's own rule (a
    // cell both allow may); an empty handler leaves the grid's rule alone.
    using SelectCellHandler = std::function<bool(int col, int row)>;
    void setSelectCellHandler(SelectCellHandler handler) { m_onSelectCell = std::move(handler); }

    // Checks every text the user types into a cell before the cell takes it (StringGridModel).
    void setEditCheck(StringGridModel::EditCheck check) { m_model->setEditCheck(std::move(check)); }

    // Cells outside the fixed columns are edited in place by typing, F2 or a double click.
    bool editing() const;
    void setEditing(bool editing);
    // Stores the text of an open in-place editor into its cell and closes the editor, as Enter
    // does; a dialog's Ok calls it so nothing typed is lost. False when the cell refused the text.
    virtual bool commitOpenEditor();

signals:
    // The user edited a cell in place.
    void cellEdited(int col, int row);
    // Each change the user types into a cell's in-place editor, with the editor's new text, while
    // the cell still holds its old text (it takes the new one when the editing ends).
    void editTextChanged(int col, int row, const QString &text);

protected:
    StringGrid(StringGridModel *model, QWidget *parent);

    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void updateGeometries() override;

    // May the cell become the current cell? Data cells outside the fixed columns may.
    virtual bool selectCell(int col, int row);
    StringGridModel &gridModel() const { return *m_model; }
    // Typing does not jump to a matching cell.
    void keyboardSearch(const QString &) override {}

private:
    void setUpView();
    GridCoord coordOf(const QModelIndex &index) const;

    StringGridModel *m_model;
    SelectCellHandler m_onSelectCell;
    int m_freeRightEdge = 0;
};

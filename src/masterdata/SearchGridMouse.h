#pragma once

#include <QObject>
#include <functional>

class QScrollBar;
class StringGrid;

// The mouse on a search list's grid as its forms read it: a press gives the column and the row
// (0 for the title row, -1 where no row is: below the last one) and whether the left button was
// pressed; col is -1 outside every column. A release gives the cell under the mouse, or {-1, -1}.
class SearchGridMouse : public QObject {
    Q_OBJECT
public:
    explicit SearchGridMouse(StringGrid &grid);

    std::function<void(int col, int row, bool leftButton)> pressed;
    std::function<void(int col, int row)> released;
    std::function<void()> doubleClicked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StringGrid &m_grid;
};

// The grid as the search lists have it: columns of these widths, rows of 17 pixels, a title row
// and no fixed column, whole rows selected, nothing edited, 2 rows at start; its cells end where
// the list's own scroll bar, placed over the grid's right edge, begins.
void setUpSearchGrid(StringGrid &grid, const QList<int> &widths, const QScrollBar &scroll);

// Makes the data row current and selects it whole.
void setCurrentGridRow(StringGrid &grid, int row);
// A freshly filled grid: without a current row the first data row becomes it.
void keepCurrentRow(StringGrid &grid);

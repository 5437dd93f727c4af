/*
 * Turns mouse events on a grid and its title row into the three callbacks of the search lists, and
 * holds the helpers that set up such a grid and move its current row. The filter only listens:
 * every event goes on to the grid.
 */
#include "masterdata/SearchGridMouse.h"

#include "platform/CommandEdge.h"
#include "widgets/StringGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

// The cells and the titles are separate viewports, each receiving its own mouse events, so both
// need the filter. The grid is the parent and deletes this object.
SearchGridMouse::SearchGridMouse(StringGrid &grid) : QObject(&grid), m_grid(grid)
{
    grid.viewport()->installEventFilter(this);
    grid.horizontalHeader()->viewport()->installEventFilter(this);
}

bool SearchGridMouse::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // The position is relative to the watched viewport, so titles and cells each need their
        // own lookup.
        const bool onTitle = watched == m_grid.horizontalHeader()->viewport();
        int col = onTitle ? m_grid.horizontalHeader()->logicalIndexAt(at) : m_grid.columnAt(at.x());
        int row = -1;
        if (onTitle) {
            row = 0;
        } else {
            const GridCoord cell = m_grid.cellAt(at);
            row = cell.row;
        }
        if (type == QEvent::MouseButtonPress && pressed)
            pressed(col, row, mouse->button() == Qt::LeftButton);
        else if (type == QEvent::MouseButtonRelease && released)
            released(col, row);
        else if (type == QEvent::MouseButtonDblClick && doubleClicked && !onTitle)
            doubleClicked();
        return false;
    });
}

void setUpSearchGrid(StringGrid &grid, const QList<int> &widths, const QScrollBar &scroll)
{
    grid.setColCount(static_cast<int>(widths.size()));
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setRowCount(2);
    grid.setDefaultRowHeight(17);
    for (int col = 0; col < widths.size(); ++col)
        grid.setColWidth(col, widths.at(col));
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid and the bar must share a parent and already have their places, as both positions
    // are read once here. A grid at x 8, 600 wide with a frame of 1, ends its cells at 607; a bar
    // at 590 leaves 17 pixels free, and a bar beyond the end leaves 0.
    const int cellsEnd = grid.x() + grid.width() - grid.frameWidth();
    grid.leaveRightEdgeFree(std::max(cellsEnd - scroll.x(), 0));
}

void keepCurrentRow(StringGrid &grid)
{
    // Row 0 is the title row, so it does not count as a current row; a grid with titles alone is
    // left as it is.
    if (grid.row() < 1 && grid.rowCount() > 1)
        setCurrentGridRow(grid, 1);
}

void setCurrentGridRow(StringGrid &grid, int row)
{
    grid.setCurrentCell(grid.col() < 0 ? 0 : grid.col(), row);
    // The whole row is selected only if it really became current.
    if (grid.row() == row)
        grid.selectionModel()->select(grid.currentIndex(),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

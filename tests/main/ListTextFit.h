#pragma once

#include <QStringList>

class QWidget;

// Whether a window's lists, choosers and grids show their headers and the cells of their first
// page whole, and their columns within the part of the list that shows cells.

// Every header and first-page cell of the window's lists, choosers and grids that its column or
// list does not show whole, and every column beyond the list's right edge.
QStringList elidedColumns(const QWidget &window);

// The window's lists with a first-page cell wider than the cap that have room for every column at
// the width its texts need: there a column held at the cap cuts a cell while the list has room.
QStringList listsWithRoomBeyondTheCap(const QWidget &window);

// The window's lists kept in view whose columns, at the widths their texts need (at most the cap),
// run past the part of the list that shows cells: there columns fitted to their texts alone end
// beyond the list's edge.
QStringList listsTooNarrowForTheirTexts(const QWidget &window);

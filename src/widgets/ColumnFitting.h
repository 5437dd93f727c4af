#pragma once

#include <QObject>

class QAbstractItemView;
class QApplication;
class QHeaderView;
class QListView;

// How wide a fitted column grows at most, in widths of the font's average character: a long
// remark widens its column no further, and each cell it cuts carries its full text as tool tip.
constexpr int FittedColumnCharacters = 60;

// The header that holds the columns of a tree or table; none for other views.
QHeaderView *columnHeader(const QAbstractItemView &view);

// Widens every column of a list, chooser or grid to the wider of its header and the texts of the
// rows its first page shows, at most FittedColumnCharacters wide; a column already wider keeps its
// width, and a stretched last column takes the rest of the list's width as before. Where the
// columns then run past the list's right edge but their texts would all fit side by side, the
// columns wider than their texts give up the room the others need, so every column is in view;
// where room is left right of the columns, a capped column takes it, up to its widest text. A
// list that keeps within its width narrows its widest columns until all end inside it.
// Columns the header sizes itself (fixed, sized to contents) and hidden ones are left alone; a
// stretched last column is only narrowed to its texts when it reaches past the edge. A cell a
// fitted column cuts gets its full text as tool tip, where the list's model keeps tool tips.
void fitColumnsToTexts(QAbstractItemView &view);

// Widens a list without columns (a list of check boxes its layout places) to its widest text, at
// most FittedColumnCharacters wide; a list already wider keeps its width, and its layout makes
// the room.
void fitListToTexts(QListView &list);

// Fits the columns of every list, chooser and grid of the application when it is shown and again
// whenever it is filled, until someone (the user dragging a header, or the program setting
// widths it keeps for the user) resizes one of its columns: from then on its widths stand. A list
// whose widths the program keeps marks itself with keepColumnWidths before it is shown.
class ListColumnFitting : public QObject {
    Q_OBJECT
public:
    // Watches every list of the application; once per application, later calls do nothing.
    static void install(QApplication &application);

    // The list shows every column inside its width and never scrolls sideways: its widest
    // columns give way, their cut cells show their texts in tool tips.
    static void keepWithinWidth(QAbstractItemView &view);

    // The list's widths are its own: it is never fitted automatically.
    static void keepColumnWidths(QAbstractItemView &view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    void watch(QAbstractItemView &view);
    void fitLater(QAbstractItemView *view);
    void noteResize(QAbstractItemView *view, QHeaderView *header, int section);
};

#include "main/ListTextFit.h"

#include "widgets/ColumnFitting.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QRegion>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// The room a cell's text needs beside the tree's indentation in the first column.
int neededCellWidth(const QAbstractItemView &view, const QModelIndex &index)
{
    const auto *tree = qobject_cast<const QTreeView *>(&view);
    const int indentation = tree && index.column() == 0 && tree->rootIsDecorated() ? tree->indentation() : 0;
    return view.sizeHintForIndex(index).width() + indentation;
}

// The rows of the list's first page: those its viewport shows at the opening size, under the item
// the list shows the children of (a file list's folder).
QList<int> firstPageRows(const QAbstractItemView &view)
{
    QList<int> rows;
    const QAbstractItemModel &model = *view.model();
    for (int row = 0; row < model.rowCount(view.rootIndex()); ++row) {
        const QRect shown = view.visualRect(model.index(row, 0, view.rootIndex()));
        if (shown.isValid() && shown.top() >= view.viewport()->height())
            break;
        if (shown.isValid() && shown.bottom() >= 0)
            rows << row;
    }
    return rows;
}

// The widest a fitted column grows: what its texts need beyond it shows a capped column cut.
int columnCap(const QAbstractItemView &view)
{
    return view.fontMetrics().averageCharWidth() * FittedColumnCharacters;
}

// The part of the control that neither a parent's edge nor a control stacked above it (one of its
// own or its parents' later siblings) hides, in its coordinates.
QRegion unhiddenRegion(const QWidget &control)
{
    QRegion unhidden = control.visibleRegion();
    for (const QWidget *below = &control; below->parentWidget() && !below->isWindow(); below = below->parentWidget()) {
        const QObjectList &siblings = below->parentWidget()->children();
        for (qsizetype n = siblings.indexOf(below) + 1; n < siblings.size(); ++n) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(n));
            if (above && above->isVisible() && !above->isWindow())
                unhidden -= QRect(control.mapFromGlobal(above->mapToGlobal(QPoint(0, 0))), above->size());
        }
    }
    return unhidden;
}

// How far from its left edge the list's viewport shows its cells: up to its right edge, or up to
// where a control laid over its right part along most of its height (a form's own scroll bar) or a
// parent's edge hides them. A control over a row (an in-place editor) or over the whole list (the
// panel an empty list shows) cuts no column.
int shownWidth(const QAbstractItemView &view)
{
    const QWidget &viewport = *view.viewport();
    int shows = viewport.width();
    for (const QRect &hidden : QRegion(viewport.rect()).subtracted(unhiddenRegion(viewport))) {
        if (hidden.left() > 0 && 4 * hidden.height() >= 3 * viewport.height())
            shows = std::min(shows, hidden.left());
    }
    return shows;
}

// The lists whose every column the user reads without scrolling sideways: the template
// catalogue and the file list of the file dialogs that choose a template.
const QStringList ListsKeptInView{QStringLiteral("DokumenteListe"), QStringLiteral("treeView")};

// What a shown column has and what its header and first-page cells need.
struct ColumnRoom {
    int column;
    int has;
    int needs;
    bool stretched;
};

// The room the list's viewport shows right of its columns, a stretched last column counted as
// wide as its texts need.
int roomLeft(const QList<ColumnRoom> &columns, int shows)
{
    for (const ColumnRoom &column : columns)
        shows -= column.stretched ? std::min(column.has, column.needs) : column.has;
    return shows;
}

// Every header of the list's columns and every cell of its first page whose column is narrower
// than its text (a header not at the cap); a cell cut only where the list has no room left and
// carrying its full text as tool tip is shown as the list can; and every column whose right edge
// lies beyond the part of the list's viewport that shows cells, at the opening scroll position,
// as "list: column (ends at N, shows M)", where the list cannot scroll sideways, keeps its columns
// in view, or all its columns, at the widths their texts need (at most the cap), would fit in
// that part side by side.
QStringList elidedInColumns(const QAbstractItemView &view, const QHeaderView &header)
{
    QStringList elided;
    const QAbstractItemModel &model = *view.model();
    const int cap = columnCap(view);
    const QList<int> rows = firstPageRows(view);
    const int shows = shownWidth(view);
    const int last = header.logicalIndex(header.count() - 1);
    QList<ColumnRoom> columns;
    QStringList beyondEdge;
    int allNeed = 0;
    for (int column = 0; column < header.count(); ++column) {
        const int has = header.sectionSize(column);
        if (header.isSectionHidden(column) || has == 0)
            continue;
        const QString title = model.headerData(column, Qt::Horizontal).toString();
        int needs = header.isHidden() ? 0 : header.sectionSizeHint(column);
        if (needs > has && has < cap)
            elided << QStringLiteral("%1: %2 (needs %3, has %4)").arg(view.objectName(), title).arg(needs).arg(has);
        for (int row : rows) {
            const QModelIndex index = model.index(row, column, view.rootIndex());
            if (!index.data().toString().isEmpty())
                needs = std::max(needs, neededCellWidth(view, index));
        }
        columns.append({column, has, needs, header.stretchLastSection() && column == last});
        allNeed += std::min(needs, cap);
        const int end = header.sectionViewportPosition(column) + has;
        if (end > shows)
            beyondEdge << QStringLiteral("%1: column %2 \"%3\" (ends at %4, shows %5)")
                              .arg(view.objectName())
                              .arg(column)
                              .arg(title)
                              .arg(end)
                              .arg(shows);
    }
    const int free = roomLeft(columns, shows);
    for (const ColumnRoom &column : columns) {
        for (int row : rows) {
            const QModelIndex index = model.index(row, column.column, view.rootIndex());
            const QString text = index.data().toString();
            const int cellNeeds = text.isEmpty() ? 0 : neededCellWidth(view, index);
            if (cellNeeds <= column.has)
                continue;
            if (free > 0)
                elided << QStringLiteral("%1: %2 (needs %3, has %4, the list has %5 left)")
                              .arg(view.objectName(), text)
                              .arg(cellNeeds)
                              .arg(column.has)
                              .arg(free);
            else if (index.data(Qt::ToolTipRole).toString() != text)
                elided << QStringLiteral("%1: %2 (needs %3, has %4, without tool tip)")
                              .arg(view.objectName(), text)
                              .arg(cellNeeds)
                              .arg(column.has);
        }
    }
    const bool scrolls = view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if (!scrolls || allNeed <= shows || ListsKeptInView.contains(view.objectName()))
        elided << beyondEdge;
    return elided;
}

// Every entry of a list without columns, on its first page, that is wider than the list shows.
QStringList elidedEntries(const QAbstractItemView &list)
{
    QStringList elided;
    const QAbstractItemModel &model = *list.model();
    for (int row : firstPageRows(list)) {
        const QModelIndex index = model.index(row, 0, list.rootIndex());
        const QRect shown = list.visualRect(index);
        const int needs = shown.left() + list.sizeHintForIndex(index).width();
        if (needs > list.viewport()->width())
            elided << QStringLiteral("%1: %2 (needs %3, shows %4)")
                          .arg(list.objectName(), index.data().toString())
                          .arg(needs)
                          .arg(list.viewport()->width());
    }
    return elided;
}

// What each shown column's header and first-page cells need, not capped: at least their whole
// texts' width, where a list draws them shortened.
QList<int> neededWidths(const QAbstractItemView &view, const QHeaderView &header)
{
    QList<int> needs;
    const QList<int> rows = firstPageRows(view);
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column) || header.sectionSize(column) == 0)
            continue;
        int need = header.isHidden() ? 0 : header.sectionSizeHint(column);
        for (int row : rows) {
            const QModelIndex index = view.model()->index(row, column, view.rootIndex());
            const QString text = index.data().toString();
            if (!text.isEmpty())
                need = std::max({need, neededCellWidth(view, index), view.fontMetrics().horizontalAdvance(text)});
        }
        needs << need;
    }
    return needs;
}

// Each shown list of the window with columns, with what its columns need.
void forEachListWithColumns(const QWidget &window,
                            const std::function<void(const QAbstractItemView &, const QList<int> &)> &visit)
{
    for (const QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        const QHeaderView *header = view->model() && view->isVisibleTo(&window) ? columnHeader(*view) : nullptr;
        if (header)
            visit(*view, neededWidths(*view, *header));
    }
}

} // namespace

QStringList elidedColumns(const QWidget &window)
{
    QStringList elided;
    for (const QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        if (!view->model() || !view->isVisibleTo(&window))
            continue;
        if (const QHeaderView *header = columnHeader(*view))
            elided << elidedInColumns(*view, *header);
        else
            elided << elidedEntries(*view);
    }
    return elided;
}

QStringList listsWithRoomBeyondTheCap(const QWidget &window)
{
    QStringList lists;
    forEachListWithColumns(window, [&lists](const QAbstractItemView &view, const QList<int> &needs) {
        const int all = std::accumulate(needs.begin(), needs.end(), 0);
        const bool pastTheCap =
            std::any_of(needs.begin(), needs.end(), [&view](int need) { return need > columnCap(view); });
        if (pastTheCap && all <= shownWidth(view))
            lists << view.objectName();
    });
    return lists;
}

QStringList listsTooNarrowForTheirTexts(const QWidget &window)
{
    QStringList lists;
    forEachListWithColumns(window, [&lists](const QAbstractItemView &view, const QList<int> &needs) {
        int all = 0;
        for (int need : needs)
            all += std::min(need, columnCap(view));
        if (ListsKeptInView.contains(view.objectName()) && all > shownWidth(view))
            lists << view.objectName();
    });
    return lists;
}

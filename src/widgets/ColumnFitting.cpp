#include "widgets/ColumnFitting.h"
#include "platform/CommandConnect.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

// The states a list goes through, kept on the list itself.
const char *const FittingState = "brelvoColumnFitting";
const QString Watched = QStringLiteral("watched");
const QString Pending = QStringLiteral("pending");
const QString Kept = QStringLiteral("kept");
// Set on a header while a mouse button is held on it: a column resized then is the user's.
const char *const HeldByMouse = "brelvoHeldByMouse";

bool headerSizesItself(const QHeaderView &header, int section)
{
    const bool stretched = header.stretchLastSection() && header.logicalIndex(header.count() - 1) == section;
    return stretched || header.sectionResizeMode(section) != QHeaderView::Interactive;
}

// The width the column's texts need: its header's and that of the widest row the header's
// precision lets the view measure (its shown rows and those around them).
int neededWidth(QAbstractItemView &view, const QHeaderView &header, int section)
{
    const int headerWidth = header.isHidden() ? 0 : header.sectionSizeHint(section);
    return std::max(headerWidth, view.sizeHintForColumn(section));
}

// The narrowest a list that keeps within its width makes a column.
constexpr int MinimumNarrowedWidth = 40;

int widthCap(const QWidget &view)
{
    return view.fontMetrics().averageCharWidth() * FittedColumnCharacters;
}

// A list marked to keep within its width: its columns never run past its right edge.
const char *const WithinWidth = "brelvoColumnsWithinWidth";

// A shown column: the width its texts need, at most the cap, and without the cap; whether the
// fitting sizes it, and whether it is the stretched last column, which takes the rest of the
// list's width.
struct Column {
    int section;
    int needed;
    int wanted;
    bool fitted;
    bool stretched;
};

QList<Column> shownColumns(QAbstractItemView &view, const QHeaderView &header)
{
    QList<Column> columns;
    const int last = header.logicalIndex(header.count() - 1);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        const int wanted = neededWidth(view, header, section);
        columns.append({section, std::min(wanted, widthCap(view)), wanted, !headerSizesItself(header, section),
                        header.stretchLastSection() && section == last});
    }
    return columns;
}

void widenToTexts(QHeaderView &header, const QList<Column> &columns)
{
    for (const Column &column : columns) {
        if (column.fitted && column.needed > header.sectionSize(column.section))
            header.resizeSection(column.section, column.needed);
    }
}

// How far the columns reach past the list's right edge, the stretched last column at least as wide
// as its texts need; where `tight`, every column the fitting or the stretching sizes counts as wide
// as its texts need.
int overhang(const QAbstractItemView &view, const QHeaderView &header, const QList<Column> &columns, bool tight)
{
    int reach = 0;
    for (const Column &column : columns) {
        const int size = header.sectionSize(column.section);
        if (tight && (column.fitted || column.stretched))
            reach += column.needed;
        else
            reach += column.stretched ? std::max(size, column.needed) : size;
    }
    return reach - view.viewport()->width();
}

// A shown list whose columns run past its right edge, but whose texts would all fit side by side,
// takes the room from the columns wider than their texts, the last ones first.
void bringIntoView(const QAbstractItemView &view, QHeaderView &header, const QList<Column> &columns)
{
    if (!view.isVisible() || overhang(view, header, columns, true) > 0)
        return;
    int excess = overhang(view, header, columns, false);
    for (auto column = columns.rbegin(); column != columns.rend() && excess > 0; ++column) {
        const int spare = header.sectionSize(column->section) - column->needed;
        if (!(column->fitted || column->stretched) || spare <= 0)
            continue;
        const int given = std::min(spare, excess);
        header.resizeSection(column->section, header.sectionSize(column->section) - given);
        excess -= given;
    }
}

// The room a shown list leaves free right of its columns, the stretched last column counted as
// wide as its texts need.
int freeRoom(const QAbstractItemView &view, const QHeaderView &header, const QList<Column> &columns)
{
    if (!view.isVisible())
        return 0;
    int taken = 0;
    for (const Column &column : columns)
        taken += column.stretched ? column.needed : header.sectionSize(column.section);
    return view.viewport()->width() - taken;
}

// The cap holds only where the list has no room left: a capped or narrowed column takes the room
// free right of the columns, up to the width its texts need.
void giveFreeRoomToCappedColumns(const QAbstractItemView &view, QHeaderView &header, const QList<Column> &columns)
{
    for (const Column &column : columns) {
        const int free = freeRoom(view, header, columns);
        const int size = header.sectionSize(column.section);
        if (free <= 0)
            return;
        if (!column.fitted || column.stretched || column.wanted <= size)
            continue;
        header.resizeSection(column.section, size + std::min(free, column.wanted - size));
        // A stretched last column keeps a least width of its own: what it cannot give up is
        // given back.
        const int over = header.length() - view.viewport()->width();
        if (over > 0)
            header.resizeSection(column.section, std::max(size, header.sectionSize(column.section) - over));
    }
}

// A list that keeps within its width narrows its widest fitted columns, all to one width, until
// its columns end at its right edge; the cells they cut show their text in a tool tip.
void narrowToWidth(const QAbstractItemView &view, QHeaderView &header, const QList<Column> &columns)
{
    if (!view.isVisible() || !view.property(WithinWidth).toBool())
        return;
    int excess = overhang(view, header, columns, false);
    while (excess > 0) {
        QList<int> widest;
        int widestSize = 0;
        int nextSize = 0;
        for (const Column &column : columns) {
            if (!column.fitted || column.stretched)
                continue;
            const int size = header.sectionSize(column.section);
            if (size > widestSize) {
                nextSize = widestSize;
                widestSize = size;
                widest = {column.section};
            } else if (size == widestSize) {
                widest << column.section;
            } else {
                nextSize = std::max(nextSize, size);
            }
        }
        if (widest.isEmpty() || widestSize <= MinimumNarrowedWidth)
            return;
        const int each = (excess + int(widest.size()) - 1) / int(widest.size());
        const int narrowed = std::max({widestSize - each, nextSize, MinimumNarrowedWidth});
        for (int section : widest)
            header.resizeSection(section, narrowed);
        excess -= (widestSize - narrowed) * int(widest.size());
    }
}

// The cells of a column narrower than its widest text that the column cuts carry their full text
// as tool tip, where the list's model keeps tool tips; the column's other cells keep theirs.
void showCutCellsInToolTips(QAbstractItemView &view, const QHeaderView &header, const Column &column)
{
    const int width = header.sectionSize(column.section);
    if (!column.fitted || column.wanted <= width)
        return;
    QAbstractItemModel &model = *view.model();
    for (int row = 0; row < model.rowCount(view.rootIndex()); ++row) {
        const QModelIndex index = model.index(row, column.section, view.rootIndex());
        const QString text = index.data().toString();
        if (view.sizeHintForIndex(index).width() > width && index.data(Qt::ToolTipRole).toString() != text)
            model.setData(index, text, Qt::ToolTipRole);
    }
}

} // namespace

QHeaderView *columnHeader(const QAbstractItemView &view)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
        return tree->header();
    if (const auto *table = qobject_cast<const QTableView *>(&view))
        return table->horizontalHeader();
    return nullptr;
}

void fitColumnsToTexts(QAbstractItemView &view)
{
    QHeaderView *header = columnHeader(view);
    if (!header)
        return;
    const QList<Column> columns = shownColumns(view, *header);
    widenToTexts(*header, columns);
    bringIntoView(view, *header, columns);
    narrowToWidth(view, *header, columns);
    giveFreeRoomToCappedColumns(view, *header, columns);
    for (const Column &column : columns)
        showCutCellsInToolTips(view, *header, column);
}

void fitListToTexts(QListView &list)
{
    int frame = 2 * list.frameWidth() + 2 * list.spacing();
    if (list.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        frame += list.verticalScrollBar()->sizeHint().width();
    const int width = std::min(list.sizeHintForColumn(list.modelColumn()), widthCap(list)) + frame;
    if (width > list.minimumWidth())
        list.setMinimumWidth(width);
}

void ListColumnFitting::install(QApplication &application)
{
    static ListColumnFitting *installed = nullptr;
    if (installed)
        return;
    installed = new ListColumnFitting(&application);
    application.installEventFilter(installed);
}

void ListColumnFitting::keepWithinWidth(QAbstractItemView &view)
{
    view.setProperty(WithinWidth, true);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListColumnFitting::keepColumnWidths(QAbstractItemView &view)
{
    view.setProperty(FittingState, Kept);
}

bool ListColumnFitting::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto *view = qobject_cast<QAbstractItemView *>(watched)) {
            watch(*view);
            fitLater(view);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (auto *header = qobject_cast<QHeaderView *>(watched ? watched->parent() : nullptr))
            header->setProperty(HeldByMouse, event->type() == QEvent::MouseButtonPress);
        break;
    default:
        break;
    }
    return false;
}

void ListColumnFitting::watch(QAbstractItemView &view)
{
    QHeaderView *header = columnHeader(view);
    if (!header || !view.model() || view.property(FittingState).isValid())
        return;
    view.setProperty(FittingState, Watched);
    QAbstractItemView *list = &view;
    const auto refit = [this, list] { fitLater(list); };
    QAbstractItemModel *model = view.model();
    connectCommand(model, &QAbstractItemModel::modelReset, list, refit);
    connectCommand(model, &QAbstractItemModel::rowsInserted, list, refit);
    connectCommand(model, &QAbstractItemModel::layoutChanged, list, refit);
    connectCommand(model, &QAbstractItemModel::dataChanged, list, refit);
    connectCommand(header, &QHeaderView::sectionResized, list,
            [this, list, header](int section) { noteResize(list, header, section); });
}

// Many changes of one filling are measured once, after it.
void ListColumnFitting::fitLater(QAbstractItemView *view)
{
    if (view->property(FittingState).toString() != Watched)
        return;
    view->setProperty(FittingState, Pending);
    QTimer::singleShot(0, view, [view] {
        if (view->property(FittingState).toString() != Pending)
            return;
        fitColumnsToTexts(*view);
        view->setProperty(FittingState, Watched);
    });
}

void ListColumnFitting::noteResize(QAbstractItemView *view, QHeaderView *header, int section)
{
    if (header->property(HeldByMouse).toBool() && !headerSizesItself(*header, section))
        keepColumnWidths(*view);
}

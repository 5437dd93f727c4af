#include "widgets/ColumnFitting.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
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

QHeaderView *columnHeader(const QAbstractItemView &view)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
        return tree->header();
    if (const auto *table = qobject_cast<const QTableView *>(&view))
        return table->horizontalHeader();
    return nullptr;
}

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

} // namespace

void fitColumnsToTexts(QAbstractItemView &view)
{
    QHeaderView *header = columnHeader(view);
    if (!header)
        return;
    const int cap = view.fontMetrics().averageCharWidth() * FittedColumnCharacters;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || headerSizesItself(*header, section))
            continue;
        const int width = std::min(neededWidth(view, *header, section), cap);
        if (width > header->sectionSize(section))
            header->resizeSection(section, width);
    }
}

void ListColumnFitting::install(QApplication &application)
{
    static ListColumnFitting *installed = nullptr;
    if (installed)
        return;
    installed = new ListColumnFitting(&application);
    application.installEventFilter(installed);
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
    connect(model, &QAbstractItemModel::modelReset, list, refit);
    connect(model, &QAbstractItemModel::rowsInserted, list, refit);
    connect(model, &QAbstractItemModel::layoutChanged, list, refit);
    connect(model, &QAbstractItemModel::dataChanged, list, refit);
    connect(header, &QHeaderView::sectionResized, list,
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

#include "main/ReportMenuItems.h"
#include "main/StartUpHarness.h"

#include "../widgets/TabRoom.h"
#include "../widgets/WidgetPictures.h"
#include "app/Globalvars.h"
#include "chart/BelegungsPlan.h"
#include "db/Minidb.h"
#include "dialogs/KxDialogService.h"
#include "main/HostedRows.h"
#include "main/NetSessionsRow.h"
#include "main/ProgramBilling.h"
#include "main/ProgramBookingContext.h"
#include "main/ProgramWidgets.h"
#include "main/StartUpEnvironment.h"
#include "owners/DTAZalvexFrm.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/KeyState.h"
#include "support/FieldTextStart.h"
#include "widgets/ColumnFitting.h"
#include "widgets/StringGrid.h"
#include "widgets/XPWizardHeader.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>

namespace {

// A 1280 x 800 screen, of which a window sized by the screen leaves 150 pixels each way.
const QSize ScreenSizedWindow(1280 - 150, 800 - 150);

// The menu items that open the dialogs the program registers besides its hosted frames and the
// report form: the booking search in each mode, the released reservations, the person types and
// the document bar.
const char *const DialogItems[] = {"GehezuBuchungber1",      "GehezuBuchungber2",          "GehezuBuchungber3",
                                   "GehezuBuchungberGast1",  "FreigegebeneResevierungen1", "Belegung1",
                                   "DokumentManagerTaskbar1"};

// Where a control draws a text: the room the control gives it and the rectangle the text takes
// there, both in the control's coordinates. A single line may overhang its room's height by the
// font's leading; wrapped lines must fit in both directions.
struct ShownText {
    const QWidget *control;
    QString text;
    QRect room;
    QRect drawn;
    bool wraps = false;

    bool fits() const
    {
        const bool across = drawn.left() >= room.left() && drawn.right() <= room.right();
        return across && (!wraps || (drawn.top() >= room.top() && drawn.bottom() <= room.bottom()));
    }
};

QSize singleLineSize(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextShowMnemonic, text);
}

std::optional<ShownText> labelText(const QLabel &label)
{
    if (label.text().isEmpty() || Qt::mightBeRichText(label.text()))
        return std::nullopt;
    const int margin = std::max(label.margin(), 0);
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QSize needed = label.wordWrap() ? QSize(room.width(), label.heightForWidth(label.width()) - 2 * margin)
                                          : singleLineSize(label.fontMetrics(), label.text());
    return ShownText{&label, label.text(), room,
                     QStyle::alignedRect(label.layoutDirection(), label.alignment(), needed, room), label.wordWrap()};
}

// A check box, radio button or push button: its text beside the mark or centred on the face.
std::optional<ShownText> buttonText(const QAbstractButton &button, QStyle::SubElement contents, Qt::Alignment alignment)
{
    if (button.text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect room = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull())
        room.setLeft(room.left() + button.iconSize().width() + 4);
    const QSize needed = singleLineSize(button.fontMetrics(), button.text());
    return ShownText{&button, button.text(), room,
                     QStyle::alignedRect(button.layoutDirection(), alignment, needed, room)};
}

std::optional<ShownText> groupTitle(const QGroupBox &box)
{
    if (box.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return ShownText{&box, box.title(), box.rect(),
                     box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box)};
}

// Every text the window shows through a label, check box, radio button, push button or group title.
QList<ShownText> shownTexts(const QWidget &window)
{
    QList<std::optional<ShownText>> found;
    for (const QLabel *label : window.findChildren<QLabel *>())
        found << labelText(*label);
    for (const QCheckBox *box : window.findChildren<QCheckBox *>())
        found << buttonText(*box, QStyle::SE_CheckBoxContents, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QRadioButton *button : window.findChildren<QRadioButton *>())
        found << buttonText(*button, QStyle::SE_RadioButtonContents, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        found << buttonText(*button, QStyle::SE_PushButtonContents, Qt::AlignCenter);
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        found << groupTitle(*box);
    QList<ShownText> shown;
    for (const std::optional<ShownText> &text : found) {
        if (text && text->control->isVisibleTo(&window))
            shown << *text;
    }
    return shown;
}

// The first parent whose edges no longer cut what it holds: a scrolled area's content moves into
// view, so its viewport ends the measuring.
bool scrolledInto(const QWidget &parent)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent.parentWidget());
    return area && area->viewport() == &parent;
}

// The parent whose edge cuts the part of the text its control shows, if any.
const QWidget *cuttingParent(const ShownText &text, const QWidget &window)
{
    const QRect shown = text.drawn.intersected(text.control->rect());
    for (const QWidget *parent = text.control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect inParent(text.control->mapTo(parent, shown.topLeft()), shown.size());
        if (!parent->rect().contains(inParent))
            return parent;
        if (parent == &window || scrolledInto(*parent))
            break;
    }
    return nullptr;
}

// Where a word-wrapped label breaks a line inside a word ("Optionen-" / ">Rechnung"), as the
// text around each such break.
QStringList breaksInsideWords(const QString &text, const QFont &font, int width)
{
    QStringList breaks;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int n = 0; n + 1 < layout.lineCount(); ++n) {
            const int end = layout.lineAt(n).textStart() + layout.lineAt(n).textLength();
            if (!paragraph.at(end - 1).isSpace())
                breaks << paragraph.mid(std::max(end - 12, 0), 12) + u'|' + paragraph.mid(end, 12);
        }
    }
    return breaks;
}

QStringList breaksInsideWords(const QLabel &label)
{
    const int margin = std::max(label.margin(), 0);
    return breaksInsideWords(label.text(), label.font(), label.contentsRect().width() - 2 * margin);
}

// Every read-only memo's line that is wider than the memo shows it, or a memo whose lines do not
// all fit in its height while it cannot scroll.
QStringList cutMemoLines(const QPlainTextEdit &memo)
{
    QStringList cut;
    const QTextDocument &text = *memo.document();
    const qreal room = memo.viewport()->width() - 2 * text.documentMargin();
    qreal height = 2 * text.documentMargin();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextLayout &layout = *block.layout();
        for (int n = 0; n < layout.lineCount(); ++n) {
            const QTextLine line = layout.lineAt(n);
            height += line.height();
            if (line.naturalTextWidth() > room)
                cut << QStringLiteral("%1: %2 (needs %3, room %4)")
                           .arg(memo.objectName(), block.text().mid(line.textStart(), line.textLength()))
                           .arg(line.naturalTextWidth())
                           .arg(room);
        }
    }
    if (memo.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && height > memo.viewport()->height())
        cut << QStringLiteral("%1: lines need %2, room %3")
                   .arg(memo.objectName())
                   .arg(height)
                   .arg(memo.viewport()->height());
    return cut;
}

// Every read-only field of the window that does not show its text from its start, or whose text
// is wider than the field without the whole text as its tool tip (with the cursor moved from the
// text's start to its end, the field scrolls the start out of view); and every such field a
// parent's edge cuts.
QStringList cutFields(const QWidget &window)
{
    QStringList cut;
    for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
        if (!field->isVisibleTo(&window) || !field->isReadOnly() || field->text().isEmpty())
            continue;
        if (!showsItsStart(*field)) {
            cut << QStringLiteral("%1: %2 (shown from its character %3)")
                       .arg(field->objectName(), field->text())
                       .arg(field->cursorPosition());
            continue;
        }
        // The field scrolls its text as it paints; the program would move the cursor back.
        const QSignalBlocker quiet(field);
        const auto cursorAt = [field](int position) {
            field->setCursorPosition(position);
            field->repaint();
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        };
        const int kept = field->cursorPosition();
        const int start = cursorAt(0);
        const int end = cursorAt(int(field->text().size()));
        cursorAt(kept);
        const int needs = field->fontMetrics().horizontalAdvance(field->text());
        if (end - start + 1 < needs && toolTipShownBy(*field) != field->text())
            cut << QStringLiteral("%1: %2 (needs %3, shows %4, no tool tip)")
                       .arg(field->objectName(), field->text())
                       .arg(needs)
                       .arg(end - start);
        else if (const QWidget *parent = cuttingParent({field, field->text(), field->rect(), field->rect()}, window))
            cut << QStringLiteral("%1: %2 (cut by the edge of %3)")
                       .arg(field->objectName(), field->text(), parent->objectName());
    }
    return cut;
}

// The tab's caption, if its tab shortens it ("Re…"): the tab draws it in the room the style
// leaves beside its buttons.
std::optional<QString> elidedCaption(const QTabBar &bar, int tab)
{
    QStyleOptionTab option;
    option.initFrom(&bar);
    option.rect = bar.tabRect(tab);
    option.text = bar.tabText(tab);
    option.shape = bar.shape();
    option.icon = bar.tabIcon(tab);
    option.iconSize = bar.iconSize();
    option.documentMode = bar.documentMode();
    if (const QWidget *button = bar.tabButton(tab, QTabBar::LeftSide))
        option.leftButtonSize = button->size();
    if (const QWidget *button = bar.tabButton(tab, QTabBar::RightSide))
        option.rightButtonSize = button->size();
    const int room = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar).width();
    const int needs = singleLineSize(bar.fontMetrics(), option.text).width();
    if (needs <= room)
        return std::nullopt;
    return QStringLiteral("%1 (needs %2, room %3)").arg(option.text).arg(needs).arg(room);
}

// Every caption of the window's tab bars that its tab shortens, and every tab the bar shows in
// part, cut by its edge or laid under its scroll buttons: a bar shows a tab whole or not at all.
QStringList cutTabCaptions(const QWidget &window)
{
    QStringList cut;
    for (const QTabBar *bar : window.findChildren<QTabBar *>()) {
        if (!bar->isVisibleTo(&window))
            continue;
        const QString name = bar->parentWidget()->objectName();
        const auto [left, right] = tabRoom(*bar);
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QRect shown = bar->tabRect(tab);
            if (!bar->isTabVisible(tab) || shown.isEmpty())
                continue;
            if (const std::optional<QString> elided = elidedCaption(*bar, tab))
                cut << QStringLiteral("%1: %2").arg(name, *elided);
            const bool partly =
                shown.left() < right && shown.right() >= left && (shown.left() < left || shown.right() >= right);
            if (partly)
                cut << QStringLiteral("%1: %2 (tab %3..%4, bar shows %5..%6)")
                           .arg(name, bar->tabText(tab))
                           .arg(shown.left())
                           .arg(shown.right())
                           .arg(left)
                           .arg(right);
        }
    }
    return cut;
}

// The window's tab bars whose tabs do not all fit side by side, where a bar scrolling by pixels
// leaves a tab half hidden at its scroll buttons.
QStringList barsThatCannotShowAllTabs(const QWidget &window)
{
    QStringList bars;
    for (const QTabBar *bar : window.findChildren<QTabBar *>()) {
        if (bar->isVisibleTo(&window) && bar->sizeHint().width() > bar->width())
            bars << bar->parentWidget()->objectName();
    }
    return bars;
}

// Every shown text of the window that does not fit into its control's room or is cut by a
// parent's edge, as "name: text (why)"; a wrapped label's line broken inside a word; a read-only
// memo's line or field cut at its edge; a tab's shortened or cut caption.
QStringList cutTexts(const QWidget &window)
{
    QStringList cut = cutFields(window) + cutTabCaptions(window);
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&window) && label->wordWrap() && !Qt::mightBeRichText(label->text())) {
            for (const QString &broken : breaksInsideWords(*label))
                cut << QStringLiteral("%1: breaks a word: %2").arg(label->objectName(), broken);
        }
    }
    for (const QPlainTextEdit *memo : window.findChildren<QPlainTextEdit *>()) {
        if (memo->isVisibleTo(&window) && memo->isReadOnly())
            cut << cutMemoLines(*memo);
    }
    for (const ShownText &text : shownTexts(window)) {
        const QString name = text.control->objectName() + QStringLiteral(": ") + text.text;
        if (!text.fits())
            cut << QStringLiteral("%1 (needs %2 x %3, room %4 x %5)")
                       .arg(name)
                       .arg(text.drawn.width())
                       .arg(text.drawn.height())
                       .arg(text.room.width())
                       .arg(text.room.height());
        else if (const QWidget *parent = cuttingParent(text, window))
            cut << QStringLiteral("%1 (cut by the edge of %2)").arg(name, parent->objectName());
    }
    return cut;
}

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

// Every header and first-page cell of the window's lists, choosers and grids that its column or
// list does not show whole, and every column beyond the list's right edge.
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

// The window's lists with a first-page cell wider than the cap that have room for every column at
// the width its texts need: there a column held at the cap cuts a cell while the list has room.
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

// The window's lists kept in view whose columns, at the widths their texts need (at most the cap),
// run past the part of the list that shows cells: there columns fitted to their texts alone end
// beyond the list's edge.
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

// Waits until the window's lists that load a moment after they are made (their timer "T1") have
// loaded.
void waitForFirstLoads(const QWidget &window)
{
    const QList<QTimer *> timers = window.findChildren<QTimer *>(QStringLiteral("T1"));
    const auto loaded = [&timers] {
        return std::none_of(timers.begin(), timers.end(), [](const QTimer *timer) { return timer->isActive(); });
    };
    EXPECT_TRUE(QTest::qWaitFor(loaded)) << "a list of the window did not load";
}

// The texts of every page of the window's tab widgets and wizards' page stacks, each as `of`
// gives them.
QStringList onEveryPage(QWidget &window, const std::function<QStringList(const QWidget &)> &of)
{
    QStringList texts = of(window);
    for (QStackedWidget *pages : window.findChildren<QStackedWidget *>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // The page's lists are fitted as they are shown.
            QApplication::processEvents();
            texts << of(window);
        }
        pages->setCurrentIndex(shown);
    }
    texts.removeDuplicates();
    return texts;
}

// The window's texts that hold the English placeholder of an empty header.
QStringList placeholderTexts(const QWidget &window)
{
    QStringList texts{window.windowTitle()};
    for (const ShownText &text : shownTexts(window))
        texts << text.text;
    for (const TXPWizardHeader *header : window.findChildren<TXPWizardHeader *>()) {
        if (header->isVisibleTo(&window))
            texts << header->shownCaption() << header->shownComment();
    }
    return texts.filter(QStringLiteral("Your"));
}

// ---- How the user reaches a window ----

// What the user does in a window on the way to the next one, which it opens.
using Action = std::function<void(QDialog &)>;

// Opens the first window of the way from the main window.
using Opener = std::function<void(TMainForm &)>;

Opener menuItem(const QString &item)
{
    return [item](TMainForm &mainForm) {
        auto *action = mainForm.findChild<QAction *>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
    };
}

TBelegungsPlan &chartOf(const TMainForm &mainForm)
{
    return *mainForm.findChild<TBelegungsPlan *>();
}

// The centre of a day cell of the chart's first row inside the booking's stay, or of a free day
// for -1.
std::optional<QPoint> dayCell(TBelegungsPlan &chart, int bookingId)
{
    QList<TRect> cells;
    for (const std::vector<Grid_t> &column : chart.model().grid()) {
        const Grid_t &day = column.front();
        const bool free = day.firstImage == CellImage::NoImage && day.secondImage == CellImage::NoImage;
        if (bookingId == -1 ? free : day.firstBookingId == bookingId && day.secondImage == CellImage::NoImage)
            cells << day.rect;
    }
    if (cells.isEmpty())
        return std::nullopt;
    const TRect &cell = cells.at(cells.size() / 2);
    return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
}

// The menu's entry a path of texts leads to: "Zuweisen>Eigentümer..." is the submenu's entry.
QAction *menuEntry(const QMenu &menu, const QString &path)
{
    const QString first = path.section(u'>', 0, 0);
    const QString rest = path.section(u'>', 1);
    for (QAction *action : menu.actions()) {
        if (action->text() != first)
            continue;
        if (rest.isEmpty())
            return action;
        return action->menu() ? menuEntry(*action->menu(), rest) : nullptr;
    }
    return nullptr;
}

// The entry of the chart's popup menu on the first row's day of the booking (-1: a free day).
Opener chartPopup(const QString &entry, int bookingId)
{
    return [entry, bookingId](TMainForm &mainForm) {
        TBelegungsPlan &chart = chartOf(mainForm);
        const std::optional<QPoint> cell = dayCell(chart, bookingId);
        ASSERT_TRUE(cell) << "no day of booking " << bookingId;
        QTest::mouseClick(&chart, Qt::RightButton, {}, *cell);
        auto *menu = mainForm.findChild<QMenu *>(QStringLiteral("bPlanPopup"));
        ASSERT_NE(menu, nullptr);
        QAction *found = menuEntry(*menu, entry);
        ASSERT_NE(found, nullptr) << entry.toStdString();
        menu->hide();
        found->trigger();
    };
}

// Shows the tab page that holds the control, and the pages holding that page.
void showPageOf(QWidget &control, const QWidget &window)
{
    for (QWidget *page = &control; page && page != &window; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    }
}

// The control a path of names leads to: "TPreisklassenFrame/Button1" is the hosted frame's
// button, not its host's of the same name.
template <typename Control> Control *byPath(const QDialog &dialog, const QString &path)
{
    const QObject *parent = &dialog;
    const QStringList names = path.split(u'/');
    for (qsizetype n = 0; parent && n + 1 < names.size(); ++n)
        parent = parent->findChild<QWidget *>(names.at(n));
    return parent ? parent->findChild<Control *>(names.last()) : nullptr;
}

// Clicks the window's button, on whichever page it lies.
Action click(const QString &button)
{
    return [button](QDialog &dialog) {
        auto *found = byPath<QAbstractButton>(dialog, button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        showPageOf(*found, dialog);
        found->click();
    };
}

// Chooses the first row of the window's list, then clicks the button.
Action firstRowThen(const QString &list, const QString &button)
{
    return [list, button](QDialog &dialog) {
        auto *rows = byPath<QTreeWidget>(dialog, list);
        ASSERT_TRUE(rows && rows->topLevelItemCount() > 0) << list.toStdString();
        rows->setCurrentItem(rows->topLevelItem(0));
        click(button)(dialog);
    };
}

// Does the actions one after the other in the same window.
Action inTurn(const QList<Action> &actions)
{
    return [actions](QDialog &dialog) {
        for (const Action &action : actions)
            action(dialog);
    };
}

// Clicks the cell of the grid's first row, once the window's lists have loaded.
Action clickFirstRowCell(const QString &grid, int column)
{
    return [grid, column](QDialog &dialog) {
        waitForFirstLoads(dialog);
        auto *cells = byPath<StringGrid>(dialog, grid);
        ASSERT_NE(cells, nullptr) << grid.toStdString();
        showPageOf(*cells, dialog);
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cells->cellRect(column, 1).center());
    };
}

// Checks every column and kind of entry the report form offers, then clicks the button that
// makes the list.
Action listWithAllColumns(const QString &button)
{
    return [button](QDialog &dialog) {
        for (const char *choices : {"CheckListBox1", "CheckListBox2"}) {
            auto *offered = byPath<QListWidget>(dialog, QString::fromLatin1(choices));
            ASSERT_NE(offered, nullptr) << choices;
            for (int row = 0; row < offered->count(); ++row)
                offered->item(row)->setCheckState(Qt::Checked);
        }
        click(button)(dialog);
    };
}

// Checks every kind of entry and the report form's column of the caption besides those it offers
// checked, then clicks the button that makes the list.
Action listWithColumn(const QString &caption, const QString &button)
{
    return [caption, button](QDialog &dialog) {
        auto *kinds = byPath<QListWidget>(dialog, QStringLiteral("CheckListBox2"));
        ASSERT_NE(kinds, nullptr);
        for (int row = 0; row < kinds->count(); ++row)
            kinds->item(row)->setCheckState(Qt::Checked);
        auto *offered = byPath<QListWidget>(dialog, QStringLiteral("CheckListBox1"));
        ASSERT_NE(offered, nullptr);
        const QList<QListWidgetItem *> found = offered->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        found.front()->setCheckState(Qt::Checked);
        click(button)(dialog);
    };
}

// A window the test measures: how it is opened, what the user does in each window on the way,
// and the class of the window reached.
struct Window {
    QString name;
    Opener open;
    QList<Action> way;
    QString shownClass;
    bool screenSized = false;
    // What the user does in the window reached before reading it (makes a list).
    Action inWindow = nullptr;
    // The window's size where the user gives it one.
    QSize size = {};
    // What the window reached must show for the test to meet the cut it guards against: the
    // controls in which the text would be cut without the mend.
    std::function<QStringList(const QWidget &)> cutWithoutTheMend = nullptr;
};

// The menu item of every hosted frame the program registers, then those of the report pages and
// the dialogs; the frames sized by the screen marked.
QList<Window> menuWindows(const MenuRegistry &registry)
{
    QList<Window> windows;
    const auto add = [&windows](const char *item, bool screenSized) {
        windows.append({QString::fromLatin1(item), menuItem(QString::fromLatin1(item)), {}, {}, screenSized});
    };
    for (const HostedRow &row : hostedRows()) {
        if (!registry.frame(row.row))
            continue;
        add(row.menuItem, row.sizeable);
        // The template catalogue lists paths longer than it is wide.
        if (qstrcmp(row.menuItem, "Dokumente1") == 0)
            windows.back().cutWithoutTheMend = listsTooNarrowForTheirTexts;
    }
    for (const char *item : ReportPageItems) {
        add(item, false);
        windows.back().cutWithoutTheMend = barsThatCannotShowAllTabs;
    }
    for (const char *item : DialogItems)
        add(item, false);
    return windows;
}

// The dialogs' font as the user has it: at its default size and scaled to 125 %, as a larger
// system font gives it, in the program's widgets (German locale, lists fitted to their texts).
// The agency has a rental object, a guest and an owner with long names, a price class, person
// types, and three bookings in the shown chart: the second invoiced, the third a reservation.
class DialogTexts : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QFont scaled = m_applicationFont;
        scaled.setPointSizeF(m_applicationFont.pointSizeF() * GetParam() / 100.0);
        QApplication::setFont(scaled);
        setUpProgramWidgets(*qApp);
        registerProgramCommands(harness.registry);
        registerNetSessionsFrame(harness.registry);
        keys.hold(true, true);
        KeyState::setInstance(&keys);
        harness.programChart = true;
        harness.programServices = true;
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
        fillAgency();
        // Started again, the chart shows the agency as it is now.
        harness.start();
        ASSERT_TRUE(harness.showStarted());
        harness.dialogs.clear();
    }

    void TearDown() override
    {
        KeyState::setInstance(nullptr);
        QApplication::setFont(m_applicationFont);
    }

    void execute(const QString &statement)
    {
        ASSERT_TRUE(harness.mainForm->SQL().Execute(statement)) << statement.toStdString();
    }

    QString table(DBTable table) const { return harness.dictionary.getTableName(table); }
    QString field(DBTable table, const char *key) const
    {
        return harness.dictionary.getFieldName(table, QString::fromLatin1(key));
    }

    void fillAgency()
    {
        execute(QStringLiteral("UPDATE %1 SET %2 = 'Ferienwohnung Strandblick', %3 = 1")
                    .arg(table(DBTables::RO), field(DBTables::RO, "NAME"), field(DBTables::RO, "OWNER_ID")));
        addGuests();
        execute(QStringLiteral("UPDATE %1 SET %2 = 'Dierksen-Vollmer', %3 = 'Marie-Luise'")
                    .arg(table(DBTables::OW), field(DBTables::OW, "NAME"), field(DBTables::OW, "FIRSTNAME")));
        execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (1, 'FeWo 4 Personen Hauptsaison', '0')")
                    .arg(table(DBTables::PC), field(DBTables::PC, "ID"), field(DBTables::PC, "NAME"),
                         field(DBTables::PC, "PRICECLASS_TYPE")));
        execute(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES (1, 'Brötchenservice', "
                           "'Frische Brötchen jeden Morgen an die Tür', 'Tag', '0', '1', '12,50', 'Frühstück', '7')")
                .arg(table(DBTables::SV), field(DBTables::SV, "ID"), field(DBTables::SV, "NAME"),
                     field(DBTables::SV, "DESCRIPTION"), field(DBTables::SV, "CHUNKS"), field(DBTables::SV, "AUTO"),
                     field(DBTables::SV, "MULTIPLICATION"), field(DBTables::SV, "COSTS"), field(DBTables::SV, "GROUP"))
                .arg(field(DBTables::SV, "TAX")));
        TMainForm &mainForm = *harness.mainForm;
        TMiniDB personTypes;
        personTypes.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        personTypes.NewRecordText({"Erwachsene", "0", "0"});
        mainForm.globals().setTravelerGroup(personTypes);
        Invoice billing = programBilling();
        const BuchenContext context =
            programBookingContext(mainForm.SQL(), mainForm.globals(), mainForm.net(), billing, AppSettings, &mainForm);
        const int64_t today = civilDayStart(harness.clock.civilSeconds());
        for (int firstDay : {2, 9, 16}) {
            ASSERT_TRUE(TBuchenForm::BookWithoutDialog(context, 1, today + firstDay * SecondsPerDay,
                                                       today + (firstDay + 5) * SecondsPerDay - 1, 1, -1, 1, {}, {}));
        }
        KxSQL &sql = mainForm.SQL();
        const QString id = field(DBTables::AS, "ID");
        ASSERT_TRUE(
            sql.Select(table(DBTables::AS), id, QStringLiteral("ORDER BY ") + field(DBTables::AS, "START_DATE")));
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            bookings << rows.fieldByName(id).asString().toInt();
        ASSERT_EQ(bookings.size(), 3);
        execute(QStringLiteral("UPDATE %1 SET %2 = '77' WHERE %3 = %4")
                    .arg(table(DBTables::AS), field(DBTables::AS, "INVOICE_ID"), id)
                    .arg(bookings.at(1)));
        execute(QStringLiteral("UPDATE %1 SET %2 = '2', %3 = %4 WHERE %5 = %6")
                    .arg(table(DBTables::AS), field(DBTables::AS, "TYPE"), field(DBTables::AS, "FREEDATE"))
                    .arg(today + SecondsPerDay)
                    .arg(id)
                    .arg(bookings.at(2)));
        addSeason();
        // The agency's company, with a name as long as agencies give theirs.
        TAppGlobals &globals = mainForm.globals();
        globals.addCompany({{QStringLiteral("COMPANY"), QStringLiteral("Ferienwohnungen Müller GmbH")},
                            {QStringLiteral("CITY"), QStringLiteral("Norddeich")}});
        ASSERT_TRUE(globals.saveCompanies());
    }

    // The guest of the bookings and two more, with the long names, places and customer numbers of
    // a real agency's guest list.
    void addGuests()
    {
        const QStringList columns{field(DBTables::CU, "NAME"),     field(DBTables::CU, "FIRSTNAME"),
                                  field(DBTables::CU, "ZIP_CODE"), field(DBTables::CU, "CITY"),
                                  field(DBTables::CU, "STREET"),   field(DBTables::CU, "STREET_NUMBER"),
                                  field(DBTables::CU, "TYPE")};
        const auto assigned = [&columns](const QStringList &values) {
            QStringList pairs;
            for (qsizetype n = 0; n < columns.size(); ++n)
                pairs << columns.at(n) + QStringLiteral(" = ") + values.at(n);
            return pairs.join(QStringLiteral(", "));
        };
        execute(QStringLiteral("UPDATE %1 SET %2")
                    .arg(table(DBTables::CU), assigned({"'O''Neil-Hinrichsen'", "'Jürgen-Alexander'", "'26382'",
                                                        "'Wilhelmshaven'", "'Bahnhofstraße'", "'12'", "'0'"})));
        const QList<QStringList> more{
            {"10482", "'Schmidt-Wachtendorf'", "'Anna-Katharina'", "'26160'", "'Bad Zwischenahn'", "'Am Markt'", "'3a'",
             "'0'"},
            {"20517", "'Øvergaard'", "'Lars'", "'24103'", "'Kiel'", "'Holtenauer Str.'", "'211'", "'0'"}};
        for (const QStringList &guest : more)
            execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                        .arg(table(DBTables::CU), field(DBTables::CU, "ID"), columns.join(QStringLiteral(", ")),
                             guest.join(QStringLiteral(", "))));
    }

    // A season of the whole current year, so the price class lists a season with its details.
    void addSeason()
    {
        const QDate today = civilDate(harness.clock.civilSeconds());
        const int64_t start = civilSecondsOf(QDate(today.year(), 1, 1));
        const int64_t end = civilSecondsOf(QDate(today.year() + 1, 1, 1)) - 1;
        execute(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (1, 'Hauptsaison Sommerferien', %7, %8, '0')")
                .arg(table(DBTables::SA), field(DBTables::SA, "ID"), field(DBTables::SA, "NAME"),
                     field(DBTables::SA, "START"), field(DBTables::SA, "END"), field(DBTables::SA, "SPECIAL"))
                .arg(start)
                .arg(end));
    }

    // The dialogs opened from within others: the booking dialogs from the chart, and the editors
    // of the master-data frames.
    QList<Window> nestedWindows()
    {
        return {
            {"Buchen", chartPopup("Buchen...", FreeDay), {}, "TBuchenForm"},
            {"Reservieren", chartPopup("Reservieren...", FreeDay), {}, "TBuchenForm"},
            {"Gast-auswaehlen", chartPopup("Buchen...", FreeDay), {click("Button1")}, "TSystemMainForm"},
            {"Buchung-bearbeiten", chartPopup("Buchung bearbeiten...", bookings[0]), {}, "TBuchungBearbeitenForm"},
            {"Buchung-bearbeiten-mit-Rechnung",
             chartPopup("Buchung bearbeiten...", bookings[1]),
             {},
             "TBuchungBearbeitenForm"},
            {"Zahlung", chartPopup("Buchung bearbeiten...", bookings[0]), {click("PAYMENT_ADD")}, "TPayment"},
            {"Neue-Leistung",
             menuItem("Leistungenbearbeiten1"),
             {[this](QDialog &dialog) {
                 // A new group, named in the input it asks for, takes the new service.
                 harness.dialogs.scriptText(QStringLiteral("Frühstück"));
                 click("TLeistungenFrame/Button1")(dialog);
                 click("TLeistungenFrame/Button2")(dialog);
             }},
             "TNeueLeistung"},
            {"Neue-Preisklasse", menuItem("Preise1"), {click("TPreisklassenFrame/Button1")}, "TPreisklasseNameNeuForm"},
            {"Preisklasse-bearbeiten",
             menuItem("Preise1"),
             {firstRowThen("TPreisklassenFrame/ListView1", "TPreisklassenFrame/Button2")},
             "TSystemMainForm"},
            {"Preisklasse-Details",
             menuItem("Preise1"),
             {firstRowThen("TPreisklassenFrame/ListView1", "TPreisklassenFrame/Button2"),
              clickFirstRowCell("NSA", SeasonDetailsColumn)},
             "TSystemMainForm"},
            {"Neue-Saisongruppe", menuItem("Vermietobjekte2"), {click("sgBtnNew")}, "TSeasonGroupNew"},
            {"Leistung-waehlen", chartPopup("Buchen...", FreeDay), {click("Button7")}, "TLeistungWaehlenForm"},
            {"Leistung-bearbeiten",
             chartPopup("Buchen...", FreeDay),
             {click("Button7"), inTurn({firstRowThen("LVItems", "Button3"), firstRowThen("ListView1", "Button5")})},
             "TLeistungBearbeiten"},
            {"Eigentuemerabrechnung-Optionen",
             menuItem("Abrechnung1"),
             {[](QDialog &dialog) {
                 // The period reaches the invoiced booking, which the search lists to be printed.
                 auto *end = byPath<QDateEdit>(dialog, QStringLiteral("dtEnd"));
                 ASSERT_NE(end, nullptr);
                 end->setDate(end->date().addDays(30));
                 click("SearchBtn")(dialog);
                 click("PrintBtn")(dialog);
             }},
             "TSystemMainForm"},
            {"Vermietobjekt-waehlen",
             chartPopup("Buchen...", FreeDay),
             {click("btnVobjektSuchen")},
             "TVermietObjekteWaehlen"},
            {"Gast-zuweisen", chartPopup("Zuweisen>Gast...", bookings[0]), {}, "TGastWaehlenForm"},
            {"Eigentuemer-waehlen", chartPopup("Zuweisen>Eigentümer...", bookings[0]), {}, "TEigentuemerWaehlenForm"},
            {"Mwst-aendern", chartPopup("Zuweisen>Mwst ändern...", bookings[0]), {}, "TChangeMwstForm"},
            {"Rechnung-stornieren", chartPopup("Rechnung stornieren...", bookings[1]), {}, "TCancelInvoiceForm"},
            {"Anreiseliste", menuItem("AnAbreise1"), {}, "TSucheNew", false, listWithAllColumns("Button1")},
            {"Anreiseliste-breit",
             menuItem("AnAbreise1"),
             {},
             "TSucheNew",
             false,
             listWithColumn("Gast", "Button1"),
             QSize(1600, 1000),
             listsWithRoomBeyondTheCap},
            {"Buchungsliste", menuItem("Buchungen1"), {}, "TSucheNew", false, listWithAllColumns("Button4")},
            {"DTA-Assistent",
             [](TMainForm &mainForm) {
                 TDTAZalvexDlg wizard(&mainForm);
                 wizard.showModal();
             },
             {},
             "TDTAZalvexDlg"},
            {"Vorlage-waehlen",
             menuItem("Dokumente1"),
             {inTurn({[](QDialog &) {
                          // A template with a name as long as an agency gives it.
                          QFile named(AppPaths::inProgramFolder(
                              QStringLiteral("Vorlagen/Rechnung mit Einzelheiten zu Leistungen und Zahlungen.fodt")));
                          ASSERT_TRUE(named.open(QIODevice::WriteOnly));
                      },
                      click("TAppDokumente/Button1")}),
              click("BitBtn1")},
             "TOpenDialogSafe",
             false,
             nullptr,
             {},
             listsTooNarrowForTheirTexts},
            {"Kontingent", chartPopup("Kontingent...", FreeDay), {}, "TKontingentForm"},
            {"Sperren", chartPopup("Sperren...", FreeDay), {}, "TSperrenForm"},
            {"Freigabedatum", chartPopup("Freigabedatum ändern...", bookings[2]), {}, "TFreigabedatumAendern"},
            {"Kursaison-hinzufuegen",
             menuItem("Kurkartenmodul1"),
             {[this](QDialog &dialog) {
                 // A new group, named in the input it asks for, takes the new season.
                 harness.dialogs.scriptText(QStringLiteral("Nordseeküste"));
                 click("TKurtaxenmodul/Button1")(dialog);
                 click("TKurtaxenmodul/Button4")(dialog);
             }},
             "TTaxSaisonAdd"},
        };
    }

    static constexpr int FreeDay = -1;
    // The price-class editor's season column that opens the season's details.
    static constexpr int SeasonDetailsColumn = 5;
    const QFont m_applicationFont = QApplication::font();
    ManualKeyState keys;
    StartUpHarness harness;
    QList<int> bookings;
};

// At its default size on a 1280 x 800 screen every window the program registers, and every dialog
// opened from one, shows each label, check box, radio button, push button and group title whole
// within its control and every parent, wraps lines only between words, shows every header and
// first-page cell of its lists whole, and no English placeholder.
TEST_P(DialogTexts, NoTextOfAWindowIsCut)
{
    const QList<Window> windows = menuWindows(harness.registry) + nestedWindows();
    ASSERT_GE(windows.size(), HostedRowCount);
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name.toStdString());
        for (const Action &action : window.way) {
            harness.runner.addStep([action](QDialog &dialog) {
                dialog.show();
                action(dialog);
                return 2;
            });
        }
        QStringList cut;
        QStringList elided;
        QStringList placeholders;
        QStringList cutWithoutTheMend;
        QString reached;
        const QString picture = QStringLiteral("%1-%2").arg(window.name).arg(GetParam());
        harness.runner.addStep([&](QDialog &dialog) {
            if (window.screenSized)
                dialog.resize(ScreenSizedWindow);
            if (window.size.isValid())
                dialog.resize(window.size);
            dialog.show();
            dialog.activateWindow();
            waitForFirstLoads(dialog);
            if (window.inWindow)
                window.inWindow(dialog);
            // Shown, then filled as it is activated, then its lists fitted.
            QApplication::processEvents();
            QApplication::processEvents();
            reached = QString::fromLatin1(dialog.metaObject()->className());
            cut = onEveryPage(dialog, cutTexts);
            elided = onEveryPage(dialog, elidedColumns);
            placeholders = onEveryPage(dialog, placeholderTexts);
            if (window.cutWithoutTheMend)
                cutWithoutTheMend = window.cutWithoutTheMend(dialog);
            keepPicture(pictureOf(dialog), picture);
            return 2;
        });
        window.open(*harness.mainForm);
        ASSERT_EQ(harness.runner.stepsLeft(), 0)
            << "opened no window; shown: " << harness.runner.dialogsRun().join(u',').toStdString()
            << "; told: " << harness.shownDialogs().join(u',').toStdString();
        if (!window.shownClass.isEmpty())
            EXPECT_EQ(reached, window.shownClass);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_TRUE(elided.isEmpty()) << elided.join(u'\n').toStdString();
        EXPECT_TRUE(placeholders.isEmpty()) << placeholders.join(u'\n').toStdString();
        if (window.cutWithoutTheMend)
            EXPECT_FALSE(cutWithoutTheMend.isEmpty()) << "the window shows nothing its mend keeps from being cut";
    }
}

// The notices of a start without VAT rates, in the program's own message boxes, keep their texts
// whole and wrap them between words at every width a screen may give them: a menu path such as
// "Optionen->Rechnung" stays one word.
TEST_P(DialogTexts, TheStartsNoticesWrapBetweenWords)
{
    KxDialogService programDialogs;
    DialogService::setInstance(&programDialogs);
    QStringList shown;
    QStringList cut;
    const auto measure = [&](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        const QLabel &text = *dialog.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        shown << text.text();
        cut << cutTexts(dialog);
        for (int width = 200; width <= 800; width += 5)
            cut << breaksInsideWords(text.text(), text.font(), width);
        keepPicture(pictureOf(dialog), QStringLiteral("Hinweis-%1-%2").arg(shown.size()).arg(GetParam()));
        return 2;
    };
    harness.runner.addStep(measure);
    harness.start();
    DialogService::setInstance(&harness.dialogs);
    ASSERT_FALSE(shown.filter(QStringLiteral("Mehrwertsteuersatz")).isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// Every line break the text makes inside a sentence: one whose line does not end the sentence or
// introduce what follows.
QStringList breaksInsideSentences(const QString &text)
{
    QStringList breaks;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        if (!line.isEmpty() && !QStringLiteral(".!?:").contains(line.back()))
            breaks << line.right(20) + u'|' + lines.at(n + 1).left(20);
    }
    return breaks;
}

// The question of a VAT change, in the program's message box, keeps its sentence together: the
// box breaks it only where its width ends, between words, and shows it whole.
TEST_P(DialogTexts, TheVatChangeQuestionWrapsBetweenPhrases)
{
    KxDialogService programDialogs;
    DialogService::setInstance(&programDialogs);
    QString asked;
    QStringList cut;
    harness.runner.addStep([](QDialog &dialog) {
        dialog.show();
        auto *rate = byPath<QLineEdit>(dialog, QStringLiteral("MWST"));
        EXPECT_NE(rate, nullptr);
        if (rate)
            rate->setText(QStringLiteral("7"));
        click("btnZuweisen")(dialog);
        return 2;
    });
    harness.runner.addStep([&](QDialog &box) {
        box.show();
        QApplication::processEvents();
        const auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        EXPECT_NE(text, nullptr);
        if (!text)
            return 2;
        asked = text->text();
        cut << cutTexts(box) << breaksInsideSentences(asked);
        for (int width = 200; width <= 800; width += 5)
            cut << breaksInsideWords(asked, text->font(), width);
        keepPicture(pictureOf(box), QStringLiteral("Mwst-Frage-%1").arg(GetParam()));
        return 2;
    });
    chartPopup(QStringLiteral("Zuweisen>Mwst ändern..."), bookings[0])(*harness.mainForm);
    DialogService::setInstance(&harness.dialogs);
    ASSERT_TRUE(asked.contains(QStringLiteral("Mehrwertsteuerwert"))) << asked.toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The leftmost and rightmost column of the picture's band of rows that holds text (a dark
// pixel) between the two columns given, if any.
std::optional<std::pair<int, int>> inkBetween(const QImage &picture, int top, int bottom, int left, int right)
{
    std::optional<std::pair<int, int>> ink;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (qGray(picture.pixel(x, y)) >= 96)
                continue;
            ink = ink ? std::pair{std::min(ink->first, x), std::max(ink->second, x)} : std::pair{x, x};
        }
    }
    return ink;
}

// The chart's name column shows a rental object's name whole where it fits; a longer name ends
// inside the column, not at its edge, and its row's tool tip reads it whole.
TEST_P(DialogTexts, TheChartsRowNamesReadWholeOrInTheirToolTip)
{
    const QString name = QStringLiteral("Strandblick Penthouse Oberdeck");
    execute(QStringLiteral("UPDATE %1 SET %2 = '%3'").arg(table(DBTables::RO), field(DBTables::RO, "NAME"), name));
    harness.start();
    ASSERT_TRUE(harness.showStarted());
    TBelegungsPlan &chart = chartOf(*harness.mainForm);
    QApplication::processEvents();
    const QImage picture = pictureOf(chart);
    keepPicture(picture, QStringLiteral("Belegungsplan-Namen-%1").arg(GetParam()));
    const ChartGeometry layout = chart.model().geometry();
    const int column = layout.getAppNameWidth();
    const int cell = layout.cellSize();
    ASSERT_GT(chart.model().rowCount(), 0);
    ASSERT_EQ(*chart.model().appartements().getItem(0), name);
    // The long name needs more than its column: drawn whole, it would run over the column's edge.
    EXPECT_GT(chart.fontMetrics().horizontalAdvance(name), column - 4) << "the test reaches no cut name";
    for (int row = 0; row < chart.model().rowCount() && layout.cellTop(row + 1) < chart.height(); ++row) {
        const QString shown = *chart.model().appartements().getItem(row);
        SCOPED_TRACE(shown.toStdString());
        const int top = layout.cellTop(row);
        const std::optional<std::pair<int, int>> ink = inkBetween(picture, top + 2, top + cell - 2, 1, column - 2);
        ASSERT_TRUE(ink);
        // The outline stands at the column's last two pixels; text reaching them is cut there.
        EXPECT_LT(ink->second, column - 4) << "the name runs to the column's edge";
        const bool whole = ink->first + chart.fontMetrics().horizontalAdvance(shown) < column - 2;
        QHelpEvent hover(QEvent::ToolTip, QPoint(column / 2, top + cell / 2),
                         chart.mapToGlobal(QPoint(column / 2, top + cell / 2)));
        QToolTip::hideText();
        QApplication::sendEvent(&chart, &hover);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), whole ? QString() : shown);
    }
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogTexts, ::testing::Values(100, 125),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Percent" + std::to_string(info.param);
                         });

} // namespace

/*
 * Lays out and paints a row of tabs above a framed area for the views, and turns mouse presses
 * into a selection and signals. No tab rectangle is stored: tabRect adds up the widths afresh from
 * font, caption and close mark, and both painting and hit testing use it, so a press lands on the
 * tab drawn there. Changes to tabs, captions, marks or selection only request a repaint with
 * update(). Views get their geometry here, but are not raised or hidden.
 */
#include "reports/SearchResults.h"

#include "platform/CommandEdge.h"
#include "reports/ResultTabRules.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int TabHeight = 22;
constexpr int TabsLeft = 2;
// Room beside the text: the text's indent, and the mark with its margins.
constexpr int TextMargin = 8;
constexpr int MarkRoom = 30;

} // namespace

TSearchResults::TSearchResults(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

QString TSearchResults::tabText(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].text : QString();
}

QWidget *TSearchResults::tabView(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].view.data() : nullptr;
}

void TSearchResults::setCurrentIndex(int index)
{
    // Every index without a tab is stored as -1, so paintEvent then finds no tab to draw as
    // selected.
    m_current = index >= 0 && index < count() ? index : -1;
    update();
}

void TSearchResults::addTab(const QString &text, QWidget *view)
{
    m_tabs << Tab{text, view, {}};
    update();
}

QString TSearchResults::tabCaption(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const Tab &tab = m_tabs[index];
    return tab.caption.isEmpty() ? ResultTabRules::shownText(tab.text) : tab.caption;
}

void TSearchResults::setTabCaption(int index, const QString &caption)
{
    if (index < 0 || index >= count())
        return;
    m_tabs[index].caption = caption;
    update();
}

QWidget *TSearchResults::removeTab(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QWidget *view = m_tabs.takeAt(index).view;
    // Only an index past the end is moved: with three tabs and the last one (2) selected, removing
    // it gives 1. Removing the sole tab gives -1, no selection.
    if (m_current >= count())
        m_current = count() - 1;
    update();
    return view;
}

int TSearchResults::tabAt(const QPoint &point) const
{
    for (int index = 0; index < count(); ++index) {
        if (tabRect(index).contains(point))
            return index;
    }
    return -1;
}

QRect TSearchResults::tabRect(int index) const
{
    int left = TabsLeft;
    for (int i = 0; i < count(); ++i) {
        // A text 50 pixels wide makes a tab of 8 + 50 + 30 = 88 pixels with the close mark and 8 +
        // 50 + 8 = 66 without. The next tab starts right after it, so no pixel belongs to two
        // tabs.
        const int width =
            TextMargin + shownTextWidth(i) + (ResultTabRules::hasCloseMark(m_tabs[i].text) ? MarkRoom : TextMargin);
        if (i == index)
            return {left, 0, width, TabHeight};
        left += width;
    }
    return {};
}

int TSearchResults::shownTextWidth(int index) const
{
    return fontMetrics().horizontalAdvance(tabCaption(index));
}

QRect TSearchResults::clientRect() const
{
    // Leaves the frame, whose top line runs at TabHeight, uncovered: a 400 x 300 widget gives a
    // view 396 x 274 at (2, 24).
    return rect().adjusted(2, TabHeight + 2, -2, -2);
}

void TSearchResults::placeView(QWidget *view) const
{
    view->setGeometry(clientRect());
}

void TSearchResults::setCloseMarks(const QPixmap &selected, const QPixmap &other)
{
    m_selectedMark = selected;
    m_otherMark = other;
    update();
}

void TSearchResults::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Dark));
    // drawRect's one-pixel outline reaches one pixel beyond the rectangle's size, so without the
    // -1 the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, TabHeight, -1, -1));
    for (int index = 0; index < count(); ++index)
        drawTab(painter, index, tabRect(index), index == m_current);
}

void TSearchResults::drawTab(QPainter &painter, int index, const QRect &rect, bool selected) const
{
    using namespace ResultTabRules;
    const QString text = tabText(index);
    const QString shown = tabCaption(index);
    const int width = shownTextWidth(index);
    const QColor face = palette().color(selected ? QPalette::Button : QPalette::Dark);
    painter.fillRect(rect, face);
    painter.setPen(selected ? palette().color(QPalette::ButtonText) : QColor(Qt::white));
    const QPoint origin = selected ? selectedTextOrigin(rect) : otherTextOrigin(rect);
    // drawText places the baseline, so the ascent moves the text down from its top edge.
    painter.drawText(origin + QPoint(0, fontMetrics().ascent()), shown);
    if (selected) {
        painter.setPen(Qt::white);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
    // Asks the tab's text, not its caption, just as tabRect does: a tab given a caption keeps its
    // mark and the room for it.
    if (hasCloseMark(text)) {
        const QRect mark = selected ? selectedMarkRect(rect, width) : otherMarkRect(rect, width);
        painter.drawPixmap(mark, selected ? m_selectedMark : m_otherMark);
    }
}

void TSearchResults::mousePressEvent(QMouseEvent *event)
{
    CommandEdge::run([&] {
        const QPoint point = event->position().toPoint();
        const int index = tabAt(point);
        if (index >= 0 && index != m_current)
            setCurrentIndex(index);
        // Sent after the selection, so a handler already sees the new current index, and also for
        // presses beside the tabs.
        emit mouseDown(point);
    });
}

void TSearchResults::mouseReleaseEvent(QMouseEvent *event)
{
    CommandEdge::run([&] {
        emit mouseUp(event->position().toPoint());
    });
}

void TSearchResults::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>(Qt::FindDirectChildrenOnly))
        placeView(view);
}

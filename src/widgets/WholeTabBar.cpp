#include "widgets/WholeTabBar.h"
#include "platform/CommandConnect.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QWheelEvent>

WholeTabBar::WholeTabBar(QWidget *parent)
    : QTabBar(parent), m_back(new QToolButton(this)), m_forward(new QToolButton(this))
{
    // The bar moves its run itself: Qt's own scrolling would leave the tabs beside the current one cut.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    const std::pair<QToolButton *, Qt::ArrowType> arrows[] = {{m_back, Qt::LeftArrow}, {m_forward, Qt::RightArrow}};
    for (const auto &[button, arrow] : arrows) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    m_back->setObjectName(QStringLiteral("ScrollLeftButton"));
    m_forward->setObjectName(QStringLiteral("ScrollRightButton"));
    connectCommand(m_back, &QToolButton::clicked, this, [this] { showRunFrom(m_first - 1); });
    connectCommand(m_forward, &QToolButton::clicked, this, [this] { showRunTo(m_last + 1); });
    connectCommand(this, &QTabBar::currentChanged, this, [this](int index) { showRunWith(index); });
}

int WholeTabBar::naturalWidth(int index) const
{
    return index >= 0 && index < count() ? QTabBar::tabSizeHint(index).width() : 0;
}

int WholeTabBar::arrowsWidth() const
{
    return 2 * style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
}

bool WholeTabBar::allFit() const
{
    return sizeHint().width() <= width();
}

QSize WholeTabBar::tabSizeHint(int index) const
{
    const QSize natural = QTabBar::tabSizeHint(index);
    const bool shown = allFit() || (index >= m_first && index <= m_last);
    return shown ? natural : QSize(0, natural.height());
}

QSize WholeTabBar::sizeHint() const
{
    int width = 0;
    for (int index = 0; index < count(); ++index)
        width += naturalWidth(index);
    return {width, QTabBar::sizeHint().height()};
}

QSize WholeTabBar::minimumSizeHint() const
{
    int widest = 0;
    for (int index = 0; index < count(); ++index)
        widest = std::max(widest, naturalWidth(index));
    return {std::min(widest + arrowsWidth(), sizeHint().width()), QTabBar::minimumSizeHint().height()};
}

// The run that holds the tab: the shown one where it holds it, else the run from the tab on, or,
// where the tab lies beyond the run, the run up to the tab.
void WholeTabBar::showRunWith(int tab)
{
    if (tab < 0 || tab >= count())
        return showRunFrom(m_first);
    if (tab < m_first)
        return showRunFrom(tab);
    showRunFrom(m_first);
    if (tab > m_last)
        showRunTo(tab);
}

// The run that ends with the tab and starts as early as the room allows.
void WholeTabBar::showRunTo(int last)
{
    const int room = width() - arrowsWidth();
    int first = std::clamp(last, 0, std::max(count() - 1, 0));
    for (int used = naturalWidth(first); first > 0 && used + naturalWidth(first - 1) <= room;)
        used += naturalWidth(--first);
    showRunFrom(first);
}

// The run from the tab on, as many whole tabs as fit (at least one); a run reaching the last tab
// starts as early as the room allows, so no room is left empty at the end.
void WholeTabBar::showRunFrom(int first)
{
    const int room = width() - arrowsWidth();
    m_first = std::clamp(first, 0, std::max(count() - 1, 0));
    m_last = count() > 0 ? m_first : m_first - 1;
    int used = naturalWidth(m_first);
    while (m_last + 1 < count() && used + naturalWidth(m_last + 1) <= room)
        used += naturalWidth(++m_last);
    while (m_last + 1 == count() && m_first > 0 && used + naturalWidth(m_first - 1) <= room)
        used += naturalWidth(--m_first);
    applyRun();
}

// Lays the tabs out anew for the run and shows the arrows where not all tabs fit.
void WholeTabBar::applyRun()
{
    if (m_applying)
        return;
    m_applying = true;
    const bool arrows = !allFit() && count() > 0;
    const int height = QTabBar::sizeHint().height();
    const int button = arrowsWidth() / 2;
    m_forward->setGeometry(width() - button, 0, button, height);
    m_back->setGeometry(width() - 2 * button, 0, button, height);
    m_back->setVisible(arrows);
    m_forward->setVisible(arrows);
    m_back->setEnabled(m_first > 0);
    m_forward->setEnabled(m_last + 1 < count());
    // Setting the elide mode makes the bar ask its tabs' sizes again and lay them out.
    setElideMode(Qt::ElideNone);
    update();
    m_applying = false;
}

// Draws the tabs of the run only: the bar's own painting would draw the captions of the tabs left
// out over each other where they take no room.
void WholeTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    int selected = -1;
    for (int index = 0; index < count(); ++index) {
        if (tabRect(index).isEmpty() || !isTabVisible(index))
            continue;
        if (index == currentIndex()) {
            selected = index;
            continue;
        }
        QStyleOptionTab tab;
        initStyleOption(&tab, index);
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = shape();
    base.documentMode = documentMode();
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    base.rect = QRect(0, height() - overlap, width(), overlap);
    if (selected >= 0) {
        QStyleOptionTab tab;
        initStyleOption(&tab, selected);
        base.selectedTabRect = tab.rect;
        if (drawBase())
            painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    } else if (drawBase()) {
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }
}

void WholeTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    showRunWith(currentIndex());
}

void WholeTabBar::changeEvent(QEvent *event)
{
    QTabBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showRunWith(currentIndex());
}

void WholeTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    showRunWith(currentIndex());
}

void WholeTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    showRunWith(currentIndex());
}

// The tab before or after the current one that is enabled, whether in the run or not.
void WholeTabBar::stepCurrent(int step)
{
    for (int index = currentIndex() + step; index >= 0 && index < count(); index += step) {
        if (isTabEnabled(index) && isTabVisible(index)) {
            setCurrentIndex(index);
            return;
        }
    }
}

void WholeTabBar::keyPressEvent(QKeyEvent *event)
{
    const int forward = isRightToLeft() ? -1 : 1;
    if (event->key() == Qt::Key_Left)
        stepCurrent(-forward);
    else if (event->key() == Qt::Key_Right)
        stepCurrent(forward);
    else
        QTabBar::keyPressEvent(event);
}

void WholeTabBar::wheelEvent(QWheelEvent *event)
{
    m_wheelDelta += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const int steps = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
    m_wheelDelta -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        stepCurrent(steps > 0 ? -1 : 1);
    event->accept();
}

WholeTabWidget::WholeTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new WholeTabBar(this));
    // The tab widget lets its bar's tabs share out the free room, which would widen the tabs left out.
    tabBar()->setExpanding(false);
}

/*
 * Keeps a number between two limits, moves it by arrow buttons or the Up and Down keys, and shows
 * it in an associated line edit. Buttons and keys both go through step, which first takes over
 * what was typed in the edit. Every new position passes setPosition, which clamps it, rewrites the
 * edit and then signals a real change.
 */
#include "widgets/UpDown.h"

#include "platform/CommandConnect.h"
#include "platform/StrToInt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

int steppedPosition(int position, int increment, int min, int max, bool wrap, UpDownButton button)
{
    // 64-bit arithmetic keeps a step near the int limits from overflowing. With limits 0 and 10,
    // position 9 and increment 3 give 12, which becomes 0 when wrapping and 10 otherwise.
    const qint64 next = qint64(position) + (button == UpDownButton::Next ? increment : -qint64(increment));
    if (next > max)
        return wrap ? min : max;
    if (next < min)
        return wrap ? max : min;
    return int(next);
}

namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), m_up(arrowButton(Qt::UpArrow, this)), m_down(arrowButton(Qt::DownArrow, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connectCommand(m_up, &QToolButton::clicked, this, [this] { step(UpDownButton::Next); });
    connectCommand(m_down, &QToolButton::clicked, this, [this] { step(UpDownButton::Prev); });
}

void UpDown::setMin(int min)
{
    m_min = min;
    setPosition(m_position);
}

void UpDown::setMax(int max)
{
    m_max = max;
    setPosition(m_position);
}

void UpDown::setPosition(int position)
{
    // std::clamp needs its lower limit not above the upper one; while m_min exceeds m_max, the
    // position is m_min.
    const int clamped = std::clamp(position, m_min, std::max(m_min, m_max));
    const bool changed = clamped != m_position;
    m_position = clamped;
    showPositionInAssociate();
    if (changed)
        emit positionChanged(m_position);
}

void UpDown::setIncrement(int increment)
{
    m_increment = increment;
}

void UpDown::setWrap(bool wrap)
{
    m_wrap = wrap;
}

void UpDown::setAssociate(QLineEdit *edit)
{
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (m_associate)
        m_associate->installEventFilter(this);
    showPositionInAssociate();
}

void UpDown::step(UpDownButton button)
{
    // With 7 typed over position 3, an Up step of 1 goes to 7 and then 8, so positionChanged can
    // be emitted twice.
    if (m_associate)
        setPosition(SafeStrToInt(m_associate->text(), m_position));
    setPosition(steppedPosition(m_position, m_increment, m_min, m_max, m_wrap, button));
    emit clicked(button);
}

QSize UpDown::sizeHint() const
{
    return QSize(17, 21);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_associate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? UpDownButton::Next : UpDownButton::Prev);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::showPositionInAssociate()
{
    // setText clears the edit's modified flag, so a FieldLeaveCheck on it treats the number as set
    // by the program.
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

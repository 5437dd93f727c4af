/*
 * Keeps a label next to a line edit as its sibling: both share a parent, so the label can lie
 * outside the edit and use the same coordinates. The setters and the edit's own events end in
 * followEdit(), which works out the label's whole placement afresh.
 */
#include "widgets/LabeledEdit.h"

#include <QEvent>
#include <QLabel>

QRect labelGeometry(const QRect &edit, const QSize &label, LabelPosition position, int spacing)
{
    // An edit at top 40, 24 high, with a label 14 high puts the label at 40 + 5 = 45.
    const int besideTop = edit.top() + (edit.height() - label.height()) / 2;
    switch (position) {
    case LabelPosition::Above:
        return QRect(QPoint(edit.left(), edit.top() - label.height() - spacing), label);
    case LabelPosition::Below:
        // Top plus height, because QRect::bottom() is one pixel less: 40 + 24 + 3 = 67.
        return QRect(QPoint(edit.left(), edit.top() + edit.height() + spacing), label);
    case LabelPosition::Left:
        return QRect(QPoint(edit.left() - label.width() - spacing, besideTop), label);
    case LabelPosition::Right:
        return QRect(QPoint(edit.left() + edit.width() + spacing, besideTop), label);
    }
    return {};
}

LabeledEdit::LabeledEdit(QWidget *parent) : QLineEdit(parent), m_label(new QLabel(parent))
{
    m_label->setBuddy(this);
    followEdit();
}

LabeledEdit::~LabeledEdit()
{
    // The parent owns the label, not the edit. If the parent has already deleted it, the QPointer
    // is null and this does nothing.
    delete m_label;
}

QString LabeledEdit::labelText() const
{
    return m_label->text();
}

void LabeledEdit::setLabelText(const QString &text)
{
    m_label->setText(text);
    followEdit();
}

void LabeledEdit::setLabelPosition(LabelPosition position)
{
    m_position = position;
    followEdit();
}

void LabeledEdit::setLabelSpacing(int spacing)
{
    m_spacing = spacing;
    followEdit();
}

bool LabeledEdit::event(QEvent *event)
{
    const bool result = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        // setParent() hides the label, so followEdit() has to show it again.
        m_label->setParent(parentWidget());
        followEdit();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::EnabledChange:
        followEdit();
        break;
    default:
        break;
    }
    return result;
}

void LabeledEdit::followEdit()
{
    if (!m_label)
        return;
    // Must come first, since the placement uses the label's size.
    m_label->adjustSize();
    m_label->setGeometry(labelGeometry(geometry(), m_label->size(), m_position, m_spacing));
    m_label->setEnabled(isEnabled());
    // Without a parent the label would be a window of its own. isHidden() asks about the edit
    // itself, not about a hidden parent.
    m_label->setVisible(parentWidget() && !isHidden());
}

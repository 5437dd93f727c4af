/*
 * Places a check box inside a date field and keeps the date's text colour in step with it. User
 * clicks and setChecked both go through the box's toggled signal, which recolours the text before
 * checkedChanged is emitted; setting the present state again emits nothing.
 */
#include "widgets/CheckedDateEdit.h"
#include "platform/CommandConnect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr int CheckInset = 3;

} // namespace

CheckedDateEdit::CheckedDateEdit(QWidget *parent) : QDateEdit(parent), m_check(new QCheckBox(this))
{
    m_check->setFocusPolicy(Qt::NoFocus);
    m_check->setObjectName(QStringLiteral("check"));
    connectCommand(m_check, &QCheckBox::toggled, this, [this](bool checked) {
        showCheckState(checked);
        emit checkedChanged(checked);
    });
    lineEdit()->setTextMargins(m_check->sizeHint().width() + CheckInset, 0, 0, 0);
    // The box starts unchecked without a toggled signal, so the grey must be applied by hand.
    showCheckState(false);
}

bool CheckedDateEdit::isChecked() const
{
    return m_check->isChecked();
}

void CheckedDateEdit::setChecked(bool checked)
{
    m_check->setChecked(checked);
}

void CheckedDateEdit::resizeEvent(QResizeEvent *event)
{
    QDateEdit::resizeEvent(event);
    const QSize box = m_check->sizeHint();
    // Centred vertically: a height of 24 and a box of 16 put it at 4.
    m_check->setGeometry(CheckInset, (height() - box.height()) / 2, box.width(), box.height());
}

void CheckedDateEdit::showCheckState(bool checked)
{
    QPalette colours = lineEdit()->palette();
    // Read from the field's own palette, because the line edit's text colour is overwritten here.
    colours.setColor(QPalette::Text, palette().color(checked ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    lineEdit()->setPalette(colours);
}

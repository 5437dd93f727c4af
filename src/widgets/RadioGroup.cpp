/*
 * Shows a list of texts as radio buttons and reports the selection as an index. setItems gives
 * each button its list index as its id in the button group, so itemIndex can return the checked id
 * directly. Selecting a button, by click or by setItemIndex, is announced through idToggled;
 * clearing the selection emits its signal itself.
 */
#include "widgets/RadioGroup.h"
#include "platform/CommandConnect.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connectCommand(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Moving the selection toggles two buttons; only the one switched on is reported.
        if (checked)
            emit itemIndexChanged(id);
    });
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (QAbstractButton *button : m_buttons->buttons())
        texts.append(button->text());
    return texts;
}

void RadioGroup::setItems(const QStringList &items)
{
    qDeleteAll(m_buttons->buttons());
    for (int index = 0; index < items.size(); ++index) {
        auto *button = new QRadioButton(items[index], this);
        layout()->addWidget(button);
        m_buttons->addButton(button, index);
    }
}

int RadioGroup::count() const
{
    return static_cast<int>(m_buttons->buttons().size());
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // With three items 7 becomes 2 and -5 becomes -1; without items the result is always -1.
    const int wanted = std::min(std::max(index, -1), count() - 1);
    if (wanted == itemIndex())
        return;
    if (wanted >= 0) {
        button(wanted)->setChecked(true);
        return;
    }
    // An exclusive group never lets its checked button go by itself.
    QAbstractButton *checked = m_buttons->checkedButton();
    m_buttons->setExclusive(false);
    checked->setChecked(false);
    m_buttons->setExclusive(true);
    emit itemIndexChanged(-1);
}

#include "app/ComboHistory.h"

#include "app/TextList.h"

#include <QComboBox>

namespace {

QStringList entriesOf(const QComboBox &box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries.append(box.itemText(i));
    return entries;
}

} // namespace

namespace ComboHistory {

void loadComboItems(QComboBox &box, const QString &fileName)
{
    const std::optional<QStringList> lines = TextList::read(fileName);
    if (!lines)
        return;
    box.clear();
    box.addItems(*lines);
}

void addComboItem(QComboBox &box, const QString &fileName)
{
    const QString text = box.currentText();
    if (text.isEmpty() || text == QStringLiteral(" "))
        return;
    if (box.findText(text, Qt::MatchFixedString) >= 0)
        return;
    box.addItem(text);
    TextList::write(fileName, entriesOf(box));
}

void deleteComboItem(QComboBox &box, const QString &fileName, Qt::KeyboardModifiers modifiers, int key)
{
    if (!modifiers.testFlag(Qt::ControlModifier) || key != Qt::Key_Space)
        return;
    // Without a selected entry there is nothing to remove.
    if (box.currentIndex() < 0)
        return;
    box.removeItem(box.currentIndex());
    TextList::write(fileName, entriesOf(box));
}

} // namespace ComboHistory

/*
 * Fills a combo box from a text file and writes the whole list of entries back after each addition
 * or removal. The box holds the current state, and the file is rewritten from it, never appended
 * to.
 */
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
    // Checked before the box is cleared; a file read as an empty list does empty the box.
    if (!lines)
        return;
    box.clear();
    box.addItems(*lines);
}

bool addComboItem(QComboBox &box, const QString &fileName)
{
    const QString text = box.currentText();
    if (text.isEmpty() || text == QStringLiteral(" "))
        return true;
    // MatchFixedString compares the whole text without case, so "Paid" is not added beside "paid".
    if (box.findText(text, Qt::MatchFixedString) >= 0)
        return true;
    box.addItem(text);
    return TextList::write(fileName, entriesOf(box));
}

bool deleteComboItem(QComboBox &box, const QString &fileName, Qt::KeyboardModifiers modifiers, int key)
{
    if (!modifiers.testFlag(Qt::ControlModifier) || key != Qt::Key_Space)
        return true;
    // Without a selected entry there is nothing to remove.
    if (box.currentIndex() < 0)
        return true;
    box.removeItem(box.currentIndex());
    return TextList::write(fileName, entriesOf(box));
}

} // namespace ComboHistory

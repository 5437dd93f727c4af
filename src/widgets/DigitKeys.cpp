/*
 * Sorts key presses for digit fields, first by key code, then by the text they would type.
 */
#include "widgets/DigitKeys.h"

#include <QKeyEvent>

bool isDigitFieldKey(const QKeyEvent &event, const QString &alsoAllowed)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7f)
        return true; // cursor keys, Tab and Delete keep their meaning
    // A key that types several characters at once is refused, even if all are digits.
    return text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') || alsoAllowed.contains(text[0]));
}

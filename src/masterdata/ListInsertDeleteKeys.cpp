/*
 * Runs the matching callback when Insert or Delete is pressed; key releases are ignored, so one
 * stroke does not act twice.
 */
#include "masterdata/ListInsertDeleteKeys.h"

#include <QKeyEvent>

bool ranInsertOrDeleteKey(const QEvent &event, const std::function<void()> &insert,
                          const std::function<void()> &remove)
{
    // Must precede the cast, which is valid only for key events.
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent &>(event).key();
    if (key == Qt::Key_Insert) {
        insert();
        return true;
    }
    if (key == Qt::Key_Delete) {
        remove();
        return true;
    }
    return false;
}

/*
 * Turns a control's key events into keyDown and keyUp signals through an event filter that still
 * passes each event on.
 */
#include "booking/KeyEventWatcher.h"
#include "platform/CommandEdge.h"

#include <QKeyEvent>
#include <QWidget>

KeyEventWatcher::KeyEventWatcher(QWidget &control) : QObject(&control)
{
    control.installEventFilter(this);
}

KeyEventWatcher &KeyEventWatcher::of(QWidget &control)
{
    if (auto *watcher = control.findChild<KeyEventWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return *watcher;
    return *new KeyEventWatcher(control);
}

bool KeyEventWatcher::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (watched != parent())
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // Qt sends release and press pairs while a key is held, so holding it gives repeated
        // keyDown signals; the auto-repeat test leaves just the real release for keyUp.
        if (type == QEvent::KeyPress)
            emit keyDown(key.key(), key.modifiers());
        else if (!key.isAutoRepeat())
            emit keyUp(key.key(), key.modifiers());
        return false;
    });
}

/*
 * Turns a control's FocusOut events into the exited() signal through an event filter that still
 * lets the event travel on to the control.
 */
#include "booking/FocusExitWatcher.h"
#include "platform/CommandEdge.h"

#include <QFocusEvent>
#include <QWidget>

FocusExitWatcher::FocusExitWatcher(QWidget &control) : QObject(&control)
{
    control.installEventFilter(this);
}

FocusExitWatcher &FocusExitWatcher::of(QWidget &control)
{
    // Looks at direct children alone, so the watcher of a control nested inside this one is not
    // taken for its own.
    if (auto *watcher = control.findChild<FocusExitWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return *watcher;
    return *new FocusExitWatcher(control);
}

bool FocusExitWatcher::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (watched == parent() && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                emit exited();
        }
        return false;
    });
}

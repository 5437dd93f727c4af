#include "platform/WorkWindows.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace {

constexpr char WorkWindowProperty[] = "brelvoWorkWindow";

} // namespace

namespace WorkWindows {

void enlist(QWidget &window)
{
    window.setProperty(WorkWindowProperty, true);
}

void stepAside()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->property(WorkWindowProperty).toBool() && window->isVisible() && !window->isModal())
            window->hide();
    }
}

} // namespace WorkWindows

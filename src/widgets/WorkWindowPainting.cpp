#include "widgets/WorkWindowPainting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

// Long enough for a window manager to place the window, short enough to go unnoticed where the
// window system never shows it (a minimised program).
constexpr int ExposeWaitMs = 1000;
constexpr int ExposePollMs = 5;

bool exposed(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && handle->isExposed();
}

} // namespace

void paintShownWorkWindow(QWidget &window)
{
    if (!window.isVisible())
        return;
    const QDeadlineTimer deadline(ExposeWaitMs);
    // The user's clicks and keys wait: the work has not begun, and nothing may start beside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!exposed(window) && !deadline.hasExpired()) {
        QThread::msleep(ExposePollMs);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    window.repaint();
}

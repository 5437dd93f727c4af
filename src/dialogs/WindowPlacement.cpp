/*
 * Moves a window so that its centre meets that of a visible main window's frame, or that of its
 * own screen when no such main window is found.
 */
#include "dialogs/WindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

namespace {

const QMainWindow *visibleMainWindow(const QWidget &except)
{
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        const auto *mainWindow = qobject_cast<const QMainWindow *>(widget);
        // The window being placed is left out, since it cannot serve as its own reference.
        if (mainWindow && mainWindow != &except && mainWindow->isVisible())
            return mainWindow;
    }
    return nullptr;
}

} // namespace

void centreOverMainWindow(QWidget &window)
{
    const QMainWindow *mainWindow = visibleMainWindow(window);
    const QRect area = mainWindow ? mainWindow->frameGeometry() : window.screen()->geometry();
    window.move(area.center() - window.rect().center());
}

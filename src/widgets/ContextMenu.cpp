/*
 * Switches the view to custom context menus and opens the menu at the click, mapped from viewport
 * to screen coordinates.
 */
#include "widgets/ContextMenu.h"
#include "platform/CommandConnect.h"

#include <QAbstractScrollArea>
#include <QMenu>

void popUpOnRightClick(QAbstractScrollArea &view, QMenu &menu)
{
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    connectCommand(&view, &QWidget::customContextMenuRequested, &menu,
                     [&view, &menu](const QPoint &at) { menu.popup(view.viewport()->mapToGlobal(at)); });
}

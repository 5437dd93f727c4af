#include "widgets/ContextMenu.h"

#include <QAbstractScrollArea>
#include <QMenu>

void popUpOnRightClick(QAbstractScrollArea &view, QMenu &menu)
{
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&view, &QWidget::customContextMenuRequested, &menu,
                     [&view, &menu](const QPoint &at) { menu.popup(view.viewport()->mapToGlobal(at)); });
}

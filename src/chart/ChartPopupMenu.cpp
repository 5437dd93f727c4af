// The popup menu as the main window shows it: filled anew for every right press and opened
// without blocking, so the press point stays the one the commands read.
#include "chart/ChartPopupMenu.h"
#include "platform/CommandConnect.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void ChartPopupMenu::setMenu(QMenu *menu, QWidget *chart)
{
    m_menu = menu;
    m_chart = chart;
}

void ChartPopupMenu::bind(const QString &handlerName, std::function<void()> handler)
{
    m_handlers[handlerName] = std::move(handler);
}

void ChartPopupMenu::open(int x, int y)
{
    if (!m_menu)
        return;
    m_menu->clear();
    // The submenus of the last press are the menu's children; clear() leaves them.
    for (QMenu *old : m_menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        delete old;
    const std::optional<std::vector<ChartMenuEntry>> entries = entriesAt(x, y);
    if (!entries)
        return;
    fill(*m_menu, *entries);
    m_menu->popup(m_chart ? m_chart->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
}

void ChartPopupMenu::fill(QMenu &menu, const std::vector<ChartMenuEntry> &entries)
{
    for (const ChartMenuEntry &entry : entries) {
        if (entry.caption == u"-") {
            menu.addSeparator();
        } else if (entry.handler.isEmpty()) {
            auto *sub = new QMenu(entry.caption, m_menu);
            fill(*sub, entry.children);
            menu.addMenu(sub)->setEnabled(entry.enabled);
        } else {
            QAction *action = menu.addAction(entry.caption);
            action->setEnabled(entry.enabled);
            action->setToolTip(entry.hint);
            action->setStatusTip(entry.hint);
            action->setData(entry.handler);
            // The chart as context: its commands never run after it is gone, the menu may outlive it.
            QObject *context = m_chart ? static_cast<QObject *>(m_chart) : action;
            connectCommand(action, &QAction::triggered, context,
                             [this, handler = entry.handler, hint = entry.hint] { clicked(handler, hint); });
        }
    }
}

void ChartPopupMenu::clicked(const QString &handler, const QString &hint)
{
    m_clickedHint = hint;
    const auto found = m_handlers.find(handler);
    if (found != m_handlers.end() && found->second)
        found->second();
}

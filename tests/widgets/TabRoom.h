#pragma once

#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

// The part of a horizontal tab bar that shows tabs: up to its scroll buttons, where it has them.
inline std::pair<int, int> tabRoom(const QTabBar &bar)
{
    int left = 0;
    int right = bar.width();
    for (const QToolButton *button : bar.findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (!button->isVisible())
            continue;
        if (button->x() > bar.width() / 2)
            right = std::min(right, button->x());
        else
            left = std::max(left, button->geometry().right() + 1);
    }
    return {left, right};
}

/*
 * Rebuilds the names of the visible rows as a whole, so a pointer from getItem lasts until the
 * next fill or clear.
 */
#include "chart/CAppartements.h"

void CAppartements::fill(int n, int appStart, const QStringList &names)
{
    m_items.clear();
    for (int i = 0; i < n; ++i)
        m_items.push_back({names.value(appStart + i)});
}

const QString *CAppartements::getItem(int i) const
{
    if (i < 0 || i >= getCount())
        return nullptr;
    return &m_items[static_cast<size_t>(i)].name;
}

/*
 * Rebuilds the column dates in whole-day steps, so a pointer from getItem lasts until the next
 * fill or clear.
 */
#include "chart/CDates.h"

#include "platform/CivilTime.h"

void CDates::fill(int n, int64_t first)
{
    m_items.clear();
    for (int i = 0; i < n; ++i)
        m_items.push_back(first + i * SecondsPerDay);
}

const int64_t *CDates::getItem(int i) const
{
    if (i < 0 || i >= getCount())
        return nullptr;
    return &m_items[static_cast<size_t>(i)];
}

/*
 * Answers the chart's questions about sort groups by passing each on to the groups or the globals;
 * it keeps no copy, so both must outlive it.
 */
#include "chart/SortGroupsAppSource.h"

#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"

int SortGroupsAppSource::groupCount() const
{
    return m_groups.Count();
}

QStringList SortGroupsAppSource::groupNames() const
{
    return m_groups.Names();
}

int SortGroupsAppSource::groupSize(int group) const
{
    return m_groups.Items(group).Count();
}

QStringList SortGroupsAppSource::appList(int group) const
{
    return m_globals.getAppList(m_groups, group);
}

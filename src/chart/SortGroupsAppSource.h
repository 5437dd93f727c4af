#pragma once

#include "chart/IChartAppSource.h"

class TAppGlobals;
class TAppSortGroups;

// The program's sort groups: sizes from the groups, names as TAppGlobals lists them.
class SortGroupsAppSource final : public IChartAppSource {
public:
    SortGroupsAppSource(const TAppSortGroups &groups, TAppGlobals &globals) : m_groups(groups), m_globals(globals) {}

    int groupCount() const override;
    QStringList groupNames() const override;
    int groupSize(int group) const override;
    QStringList appList(int group) const override;

private:
    const TAppSortGroups &m_groups;
    TAppGlobals &m_globals;
};

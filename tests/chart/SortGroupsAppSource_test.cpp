#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "chart/SortGroupsAppSource.h"

#include <gtest/gtest.h>

namespace {

void addObject(TAppSortGroups &groups, const QString &group, const QString &name)
{
    auto item = std::make_unique<TAppItem>();
    item->name = name;
    groups.AddItem(group, name, std::move(item));
}

// The user's groups are read from the groups; group 0 comes from the database, which an
// unconnected TAppGlobals reads as empty.
TEST(SortGroupsAppSource, SizesFromTheGroupsNamesAsTheGlobalsListThem)
{
    TAppSortGroups groups;
    groups.AddGroup("<MAIN-GROUP>");
    groups.AddGroup("Strand");
    addObject(groups, "<MAIN-GROUP>", "Alpha");
    addObject(groups, "<MAIN-GROUP>", "Beta");
    addObject(groups, "Strand", "Beta");
    TAppGlobals globals;
    const SortGroupsAppSource source(groups, globals);
    EXPECT_EQ(source.groupCount(), 2);
    EXPECT_EQ(source.groupSize(0), 2);
    EXPECT_EQ(source.groupSize(1), 1);
    EXPECT_EQ(source.appList(1), QStringList{"Beta"});
    EXPECT_EQ(source.appList(0), QStringList{});
}

} // namespace

/*
 * Tests an ordered list of named groups, each holding named entries with a record. The fixture
 * fills three groups, two of whose names differ only in case, and the tests read them by index, by
 * name and by record search. Because every test gets a fresh fixture, changing or clearing the
 * groups in one leaves the others unaffected.
 */
#include "app/AppSortGroups.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The three empty members are the ones a test can change to tell two records apart.
std::unique_ptr<TAppItem> item(const QString &name, const QString &id)
{
    return std::make_unique<TAppItem>(TAppItem{name, id, {}, {}, {}});
}

class SortGroups : public ::testing::Test {
protected:
    // Group 0 with A, B, C in that order, then "Meer" with C and A and "meer" with B.
    void SetUp() override
    {
        groups.AddGroup(QStringLiteral("<MAIN-GROUP>"));
        for (const char *name : {"A", "B", "C"})
            groups.AddItem(QStringLiteral("<MAIN-GROUP>"), QString::fromLatin1(name),
                           item(QString::fromLatin1(name), {}));
        groups.AddGroup(QStringLiteral("Meer"));
        // "MEER" and "meer" both land in group 1, as a group name is matched without regard to
        // case.
        groups.AddItem(QStringLiteral("MEER"), QStringLiteral("C"), item(QStringLiteral("C"), QStringLiteral("3")));
        groups.AddItem(QStringLiteral("meer"), QStringLiteral("A"), item(QStringLiteral("A"), QStringLiteral("1")));
        // Stays empty: both AddItem calls came before it, and a lookup by name stops at "Meer" in
        // any case.
        groups.AddGroup(QStringLiteral("meer"));
    }

    TAppSortGroups groups;
};

TEST_F(SortGroups, KeepTheOrderOfAddingAndReachTheFirstGroupOfANameRegardlessOfCase)
{
    EXPECT_EQ(groups.Names(), QStringList({"<MAIN-GROUP>", "Meer", "meer"}));
    EXPECT_EQ(groups.Items(0).Names(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(groups.Items(1).Names(), QStringList({"C", "A"}));
    EXPECT_EQ(groups.Items(2).Count(), 0);
    EXPECT_EQ(groups.IndexOf(QStringLiteral("MEER")), 1);
    EXPECT_EQ(groups.IndexOf(QStringLiteral("Berge")), -1);
    EXPECT_EQ(groups.Items(0).IndexOfName(QStringLiteral("b")), 1);
}

TEST_F(SortGroups, FindMatchesTheRecordNameExactlyAndReportsTheFirstEntry)
{
    // "C" is also entry 0 of group 1; the expected index 2 shows that the groups are searched in
    // order.
    const TItemInfo found = groups.Find(QStringLiteral("C"));
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.groupName, QStringLiteral("<MAIN-GROUP>"));
    EXPECT_EQ(found.itemName, QStringLiteral("C"));
    EXPECT_EQ(found.index, 2);
    // Comparing addresses shows that the result points at the stored record and not at a copy.
    EXPECT_EQ(found.item, &groups.Items(0).Object(2));

    // Unlike IndexOfName, which found "B" for "b", this search respects case.
    const TItemInfo lowerCase = groups.Find(QStringLiteral("c"));
    EXPECT_FALSE(lowerCase.found);
    EXPECT_TRUE(lowerCase.groupName.isEmpty());
    EXPECT_TRUE(lowerCase.itemName.isEmpty());
}

TEST_F(SortGroups, EveryEntryOwnsARecordOfItsOwn)
{
    TAppItem &inMain = groups.Items(0).Object(0);
    // Entry 1, because "Meer" received C before A.
    TAppItem &inMeer = groups.Items(1).Object(1);
    ASSERT_NE(&inMain, &inMeer);
    inMeer.owner = QStringLiteral("changed");
    EXPECT_TRUE(inMain.owner.isEmpty());
}

TEST_F(SortGroups, ClearReleasesEveryGroupAndAReloadStartsEmpty)
{
    groups.Clear();
    EXPECT_EQ(groups.Count(), 0);
    EXPECT_TRUE(groups.Names().isEmpty());
    EXPECT_EQ(groups.IndexOf(QStringLiteral("<MAIN-GROUP>")), -1);
    EXPECT_FALSE(groups.Find(QStringLiteral("A")).found);

    groups.AddGroup(QStringLiteral("<MAIN-GROUP>"));
    EXPECT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups.Items(0).Count(), 0);
}

TEST_F(SortGroups, AnIndexOrGroupOutsideTheListThrows)
{
    // Three groups make 0 to 2 the valid range, so 3 is the first index past the end.
    EXPECT_THROW(groups.Items(3), std::out_of_range);
    EXPECT_THROW(groups.Items(-1), std::out_of_range);
    EXPECT_THROW(groups.Items(0).Object(3), std::out_of_range);
    EXPECT_THROW(groups.AddItem(QStringLiteral("Berge"), QStringLiteral("A"), item(QStringLiteral("A"), {})),
                 std::out_of_range);
}

TEST(SortGroupsEmpty, HaveNoGroupAndFindNothing)
{
    const TAppSortGroups groups;
    EXPECT_EQ(groups.Count(), 0);
    EXPECT_EQ(groups.IndexOf(QStringLiteral("<MAIN-GROUP>")), -1);
    EXPECT_FALSE(groups.Find(QString()).found);
}

} // namespace

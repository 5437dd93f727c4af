/*
 * Checks that a RadioGroup keeps its item index and its buttons in step, from whichever side the
 * selection is changed. An index of -1 stands for no selection, and other indexes are brought into
 * the range of the items. New items replace the buttons and start without a selection.
 */
#include "widgets/RadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RadioGroup, ItemIndexSelectsOneButtonOrNone)
{
    RadioGroup group;
    group.setItems({"Gast", "Mitreisender", "Firma"});
    QSignalSpy changes(&group, &RadioGroup::itemIndexChanged);
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(group.items(), QStringList({"Gast", "Mitreisender", "Firma"}));
    EXPECT_EQ(group.itemIndex(), -1);

    group.setItemIndex(1);
    EXPECT_TRUE(group.button(1)->isChecked());
    EXPECT_EQ(group.itemIndex(), 1);
    group.setItemIndex(2);
    EXPECT_FALSE(group.button(1)->isChecked());
    EXPECT_EQ(group.itemIndex(), 2);
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_FALSE(group.button(2)->isChecked());
    // One signal for each of the changes to 1, 2 and -1, although moving from 1 to 2 also unchecks
    // a button.
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.last().at(0).toInt(), -1);

    group.setItemIndex(9);
    EXPECT_EQ(group.itemIndex(), 2) << "beyond the last item selects the last";
    group.setItemIndex(-5);
    EXPECT_EQ(group.itemIndex(), -1);
}

TEST(RadioGroup, ClickSelectsAndNewItemsClearTheSelection)
{
    RadioGroup group;
    group.setItems({"a", "b"});
    group.show();
    QTest::mouseClick(group.button(1), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 1);
    group.setItems({"x", "y", "z"});
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(group.count(), 3);
    // Counting the children shows that the two old buttons are already gone, not merely left out
    // of count().
    EXPECT_EQ(group.findChildren<QRadioButton *>().size(), 3);
}

TEST(RadioGroup, WithoutItemsNothingCanBeSelected)
{
    RadioGroup group;
    // The last index of an empty group is 0 - 1 = -1, so limiting 0 to it ends at no selection.
    group.setItemIndex(0);
    EXPECT_EQ(group.itemIndex(), -1);
}

} // namespace

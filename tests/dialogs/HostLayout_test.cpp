#include "dialogs/HostLayout.h"

#include <gtest/gtest.h>

namespace {

struct CompactCase {
    int formStyle;
    QSize form;
    QSize screen;
    bool compact;
};

class HostCompactLayout : public ::testing::TestWithParam<CompactCase> {};

TEST_P(HostCompactLayout, FollowsTheFormStyleAndTheScreen)
{
    const CompactCase &c = GetParam();
    EXPECT_EQ(HostLayout::isCompact(c.formStyle, c.form, c.screen), c.compact);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostCompactLayout,
    ::testing::Values(CompactCase{0, {1280, 700}, {1280, 1024}, true},  // as wide as the screen
                      CompactCase{1, {1280, 700}, {1280, 1024}, false}, // full design asked for
                      CompactCase{0, {1279, 700}, {1280, 1024}, false},
                      CompactCase{0, {800, 1024}, {1280, 1024}, true},   // as high as the screen
                      CompactCase{2, {300, 200}, {1280, 1024}, true},    // minimal design even for a small frame
                      CompactCase{7, {1300, 1100}, {1280, 1024}, false}, // an unknown value counts as full
                      CompactCase{-1, {1300, 1100}, {1280, 1024}, false}));

TEST(HostCentring, CentresWithTruncationAndGoesNegativeForOversizedForms)
{
    EXPECT_EQ(HostLayout::centred({1100, 700}, {1024, 768}), QPoint(-38, 34));
    EXPECT_EQ(HostLayout::centred({783, 438}, {1280, 1024}), QPoint(248, 293));
    EXPECT_EQ(HostLayout::centred({1025, 769}, {1024, 768}), QPoint(0, 0)); // -0.5 truncates to 0
}

} // namespace

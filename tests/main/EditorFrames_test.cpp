#include "app/MenuRegistry.h"
#include "main/EditorFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorFrames, TheOwnersListSeasonsAndTouristTaxHaveTheirFrames)
{
    MenuRegistry registry;
    registerEditorFrames(registry);
    for (int row : {7, 10, 12})
        EXPECT_NE(registry.frame(row), nullptr) << row;
    EXPECT_EQ(registry.frame(6), nullptr);
}

} // namespace

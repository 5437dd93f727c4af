#include "app/MenuRegistry.h"
#include "main/EditorFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorFrames, TheBuiltEditorsAreRegisteredByTheirRow)
{
    MenuRegistry registry;
    registerEditorFrames(registry);
    for (int row : {2, 4, 5, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25})
        EXPECT_NE(registry.frame(row), nullptr) << row;
    EXPECT_EQ(registry.frame(6), nullptr);
}

} // namespace

#include "app/MenuRegistry.h"
#include "main/EditorFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorFrames, TheBuiltEditorsAreRegisteredByTheirRow)
{
    MenuRegistry registry;
    registerEditorFrames(registry);
    for (int row : {10, 12, 19})
        EXPECT_NE(registry.frame(row), nullptr) << row;
}

} // namespace

#include "app/MenuRegistry.h"
#include "main/EditorFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorFrames, TheBuiltEditorsAreRegisteredByTheirRow)
{
    MenuRegistry registry;
    registerEditorFrames(registry);
    // The new guest (1) and the new owner (6) included: without them no agency gets started.
    for (int row : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25})
        EXPECT_NE(registry.frame(row), nullptr) << row;
}

} // namespace

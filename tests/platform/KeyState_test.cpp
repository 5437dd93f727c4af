/*
 * Checks that a hand-set key state answers for the keyboard while it is installed, with later
 * changes showing at once, and that a null instance restores the real keyboard.
 */
#include "platform/KeyState.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyState, AnInstalledStateAnswersUntilTheKeyboardIsRestored)
{
    ManualKeyState held;
    held.hold(true, false);
    KeyState::setInstance(&held);
    EXPECT_TRUE(KeyState::instance().shiftDown());
    EXPECT_FALSE(KeyState::instance().ctrlDown());
    held.hold(false, true);
    EXPECT_FALSE(KeyState::instance().shiftDown());
    EXPECT_TRUE(KeyState::instance().ctrlDown());

    KeyState::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<const KeyboardState *>(&KeyState::instance()), nullptr);
}

} // namespace

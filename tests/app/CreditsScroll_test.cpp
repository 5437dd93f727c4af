/*
 * Checks the position arithmetic of the scrolling credits without drawing: step() returns the
 * current position and then moves it up by one, or back to the canvas height.
 */
#include "app/CreditsScroll.h"

#include <gtest/gtest.h>

namespace {

TEST(CreditsScroll, MovesUpOnePixelPerStepFromTheStartPosition)
{
    CreditsScroll scroll(17, 15, 135);
    EXPECT_EQ(scroll.step(), 57);
    EXPECT_EQ(scroll.step(), 56);
    EXPECT_EQ(scroll.startPosition(), 55);
}

TEST(CreditsScroll, EntersAgainFromTheBottomOnceTheBlockHasLeftTheTop)
{
    CreditsScroll scroll(17, 15, 135);
    // The block is 17 * 15 = 255 high, so it ends at -246 + 255 = 9.
    scroll.setStartPosition(-246); // block ends at 9: stays
    EXPECT_EQ(scroll.step(), -246);
    EXPECT_EQ(scroll.startPosition(), -247);

    EXPECT_EQ(scroll.step(), -247); // block ends at 8: back to the canvas height
    EXPECT_EQ(scroll.startPosition(), 135);
}

TEST(CreditsScroll, RestartBeginsAtTheStartPositionAgain)
{
    CreditsScroll scroll(17, 15, 135);
    scroll.step();
    scroll.restart();
    EXPECT_EQ(scroll.step(), CreditsScroll::StartPosition);
}

} // namespace

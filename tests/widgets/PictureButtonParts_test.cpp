/*
 * Checks the value types and pure calculations behind a picture button, without creating a widget.
 * The priority and state tests follow small transitions, while the geometry tests compare pixel
 * positions worked out from a button's size. Each call depends on its arguments alone, except for
 * the priority object, whose two values are changed step by step.
 */
#include "widgets/PictureButtonGeometry.h"
#include "widgets/PictureButtonTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace PictureButtonGeometry;

TEST(ImageDrawingPriority, SettingOnePriorityGivesTheOtherTheOtherValue)
{
    TImageDrawingPriority priority;
    EXPECT_EQ(priority.normalPriority(), TDrawingPriority::First);
    EXPECT_EQ(priority.hoverPriority(), TDrawingPriority::Second);

    priority.setHoverPriority(TDrawingPriority::First);
    EXPECT_EQ(priority.normalPriority(), TDrawingPriority::Second);
    priority.setNormalPriority(TDrawingPriority::First);
    EXPECT_EQ(priority.hoverPriority(), TDrawingPriority::Second);
    priority.setNormalPriority(TDrawingPriority::Second);
    EXPECT_EQ(priority.hoverPriority(), TDrawingPriority::First);
}

TEST(ButtonStates, MouseEnterAndLeaveKeepTheHeldButtonsPressedLook)
{
    EXPECT_EQ(afterMouseEnter(bsNormal), TButtonStates(bsOver));
    EXPECT_EQ(afterMouseLeave(bsOver), TButtonStates(bsNormal));
    // A button held down loses its pressed look when the mouse leaves but keeps bsClicked. That
    // flag is how the next line's mouse enter knows to bring bsPressed back.
    EXPECT_EQ(afterMouseLeave(bsOver | bsPressed | bsClicked), bsNormal | bsClicked);
    EXPECT_EQ(afterMouseEnter(bsNormal | bsClicked), bsOver | bsPressed | bsClicked);
}

TEST(PictureButtonGeometry, PicturesAreCentredWithTruncatedHalvesAndMovedByTheirMargins)
{
    EXPECT_EQ(centredPicture(QSize(50, 24), QSize(16, 16), 0, 0), QPoint(17, 4));
    // Across, (50 - 15) / 2 is 17.5, cut to 17, plus 2 gives 19. Down, (24 - 15) / 2 is cut to 4,
    // minus 1 gives 3.
    EXPECT_EQ(centredPicture(QSize(50, 24), QSize(15, 15), 2, -1), QPoint(19, 3));
    EXPECT_EQ(centredPicture(QSize(32, 32), QSize(40, 40), 0, 0), QPoint(-4, -4)) << "clipped at the edges";
    EXPECT_EQ(captionTopLeft(QSize(110, 32), QSize(30, 13), -4, 1), QPoint(36, 10));
}

TEST(PictureButtonGeometry, HoverFrameRunsTwoPixelsInsideTheEdge)
{
    const HoverFrame frame = hoverFrame(QSize(50, 24));
    // The sides stop one pixel short of the frame's corners at 2 and 47, which leaves room for the
    // separate corner points.
    EXPECT_EQ(frame.lines[0], QRect(QPoint(3, 2), QPoint(46, 2)));
    EXPECT_EQ(frame.lines[1], QRect(QPoint(3, 21), QPoint(46, 21)));
    EXPECT_EQ(frame.lines[2], QRect(QPoint(2, 3), QPoint(2, 20)));
    EXPECT_EQ(frame.lines[3], QRect(QPoint(47, 3), QPoint(47, 20)));
    EXPECT_EQ(frame.corners[3], QPoint(46, 20));
    EXPECT_EQ(innerCorners(QSize(50, 24))[3], QPoint(48, 22));
    EXPECT_EQ(outerCorners(QSize(50, 24))[1], QPoint(0, 23));
}

TEST(PictureButtonGeometry, AutoSizingGrowsOnlyWherePictureIsAsLarge)
{
    // Each direction is judged by itself: a width of 32 reaches the button's 32 and gives 32 + 4 =
    // 36, while a height of 20 is below 32 and changes nothing.
    EXPECT_EQ(autoSized(QSize(32, 32), QSize(32, 20)), QSize(36, 32));
    EXPECT_EQ(autoSized(QSize(32, 32), QSize(40, 48)), QSize(44, 52));
    EXPECT_EQ(autoSized(QSize(32, 32), QSize(16, 16)), QSize(32, 32));
    // A default QSize is -1 by -1, so no picture means no growth.
    EXPECT_EQ(autoSized(QSize(32, 32), QSize()), QSize(32, 32));
}

} // namespace

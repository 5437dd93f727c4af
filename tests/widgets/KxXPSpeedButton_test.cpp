/*
 * Exercises TKxXPSpeedButton on a shown toolbar: the mouse drives its state flags, the flags pick
 * the picture, and the tests read both. Each of the six pictures has its own solid colour, so the
 * pixel at the button's centre tells which one was drawn. Two tests at the end do without the
 * toolbar, one for the gradient background and one for the modal result given to a dialog. The
 * fixture moves the mouse away before it shows the toolbar, so tests start from the normal look.
 */
#include "ButtonPictures.h"
#include "WidgetPictures.h"
#include "widgets/KxXPSpeedButton.h"
#include "widgets/ModalDialog.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A toolbar with one button carrying all six pictures, as the main window's buttons do.
class SpeedButton : public ::testing::Test {
protected:
    // The toolbar is declared before the button and the spy after it, so parent, button and spy
    // are built in that order; the toolbar, as parent, deletes the button.
    SpeedButton() : button(new TKxXPSpeedButton(&toolbar))
    {
        button->setObjectName("SBGastNeu");
        button->setGeometry(10, 10, 50, 24);
        button->setImageNormal(solidPicture(NormalColour));
        button->setImageOver(solidPicture(OverColour));
        button->setImagePressed(solidPicture(PressedColour));
        button->setImageDisabled(solidPicture(DisabledColour));
        button->setImageBorder(solidPicture(BorderColour));
        button->setImageBorderOver(solidPicture(BorderOverColour));
        toolbar.resize(100, 60);
        moveMouseAwayFromEveryWindow();
        toolbar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&toolbar));
    }

    // Draws the button, keeps a fourfold enlargement under the given name and returns the colour
    // at the middle of the 50 by 24 picture, taken before enlarging.
    std::string centre(const QString &pictureName)
    {
        const QImage picture = pictureOf(*button);
        keepPicture(picture.scaled(picture.size() * 4), pictureName);
        return rgbAt(picture, 25, 12);
    }

    QPoint inside() const { return QPoint(25, 12); }
    // In the toolbar's coordinates, unlike inside(), which is in the button's: the button covers x
    // 10 to 59 and y 10 to 33 there.
    QPoint outside() const { return QPoint(80, 50); }

    QWidget toolbar;
    TKxXPSpeedButton *button;
    QSignalSpy clicked{button, &TKxXPSpeedButton::clicked};
};

TEST_F(SpeedButton, HoverShowsTheHoverPictureAndLeavingTheNormalOne)
{
    EXPECT_EQ(centre("speed-normal"), rgbText(NormalColour));
    // The button's geometry is in the toolbar's coordinates, so its centre can be passed to the
    // toolbar as it is.
    QTest::mouseMove(&toolbar, button->geometry().center());
    EXPECT_EQ(button->state(), TButtonStates(bsOver));
    EXPECT_EQ(centre("speed-hover"), rgbText(OverColour));
    EXPECT_EQ(rgbAt(pictureOf(*button), 3, 2), rgbOf(PictureButtonColor::InnerLine)) << "hover frame";

    QTest::mouseMove(&toolbar, outside());
    EXPECT_EQ(button->state(), TButtonStates(bsNormal));
}

TEST_F(SpeedButton, PressShowsThePressedLookAndReleaseInsideClicksOnce)
{
    QSignalSpy released(button, &TKxXPSpeedButton::mouseReleased);
    QTest::mouseMove(button, inside());
    QTest::mousePress(button, Qt::LeftButton, {}, inside());
    // A speed button does not take the focus on a press, so the focused flag is missing here.
    EXPECT_EQ(button->state(), bsOver | bsPressed | bsClicked);
    EXPECT_EQ(centre("speed-pressed"), rgbText(PressedColour));
    EXPECT_EQ(rgbAt(pictureOf(*button), 5, 20), rgbOf(PictureButtonColor::Down)) << "pressed background";

    QTest::mouseRelease(button, Qt::LeftButton, {}, inside());
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(released.size(), 1);
    // The pointer is still inside, yet the hover flag is dropped; TKxXPImageButton keeps it after
    // the same release.
    EXPECT_EQ(button->state(), TButtonStates(bsNormal)) << "the hover look is gone until the mouse comes again";
}

TEST_F(SpeedButton, PressDraggedOutsideShowsNormalComesBackPressedAndReleasedOutsideDoesNotClick)
{
    QTest::mousePress(button, Qt::LeftButton, {}, inside());
    QTest::mouseMove(button, QPoint(70, 40));
    // The clicked flag stays while the mouse button is held, even outside; it is how the button
    // knows to look pressed again when the pointer returns.
    EXPECT_EQ(button->state(), bsNormal | bsClicked);
    QTest::mouseMove(button, inside());
    EXPECT_EQ(button->state(), bsOver | bsPressed | bsClicked);
    QTest::mouseMove(button, QPoint(70, 40));
    // The place of the release decides: the press began inside, but (70, 40) is beyond the 50 by
    // 24 button, so no click follows.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(70, 40));

    EXPECT_EQ(clicked.size(), 0);
    EXPECT_EQ(button->state(), TButtonStates(bsNormal));
}

TEST_F(SpeedButton, RightButtonReleasedInsideClicksToo)
{
    QTest::mouseClick(button, Qt::RightButton, {}, inside());
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(SpeedButton, DisabledShowsTheDisabledPictureUnlessDoubleDrawing)
{
    button->setEnabled(false);
    EXPECT_EQ(centre("speed-disabled"), rgbText(DisabledColour));

    TImageDrawingPriority doubleDrawing;
    doubleDrawing.setDoubleDrawing(true);
    button->setImageDrawingPriority(doubleDrawing);
    // With double drawing the normal picture is drawn as well and, at the default priorities,
    // covers the disabled one.
    EXPECT_EQ(centre("speed-disabled-double-drawing"), rgbText(NormalColour));
}

TEST_F(SpeedButton, SelectedLookShowsTheBorderPicturesWithoutFallback)
{
    button->setDrawBorder(true);
    EXPECT_EQ(centre("speed-border"), rgbText(BorderColour));
    const QImage picture = pictureOf(*button);
    EXPECT_EQ(rgbAt(picture, 25, 0), rgbOf(PictureButtonColor::Line)) << "solid outline";
    EXPECT_EQ(rgbAt(picture, 1, 1), rgbOf(PictureButtonColor::Line)) << "inner corner";
    QTest::mouseMove(&toolbar, button->geometry().center());
    EXPECT_EQ(centre("speed-border-hover"), rgbText(BorderOverColour));

    // With this picture empty neither the border picture nor the plain hover one steps in, and the
    // toolbar's own background shows through.
    button->setImageBorderOver({});
    EXPECT_EQ(centre("speed-border-hover-empty"), rgbText(toolbar.palette().color(QPalette::Window)));
}

TEST_F(SpeedButton, ImageCopyCopiesTheNormalPictureAndReadsFalse)
{
    // Assigning even false does the copying, and the property still reads false: it works as a
    // command, not as a stored setting.
    button->setImageCopy(false);
    EXPECT_FALSE(button->imageCopy());
    EXPECT_EQ(button->imageOver(), button->imageNormal());
    EXPECT_EQ(button->imagePressed(), button->imageNormal());
    EXPECT_EQ(button->imageDisabled(), button->imageNormal());
    EXPECT_EQ(button->imageBorder(), solidPicture(BorderColour)) << "border pictures stay";
}

TEST_F(SpeedButton, AutoSizingGrowsToTheNormalPicture)
{
    button->setAutoSizing(true);
    // Automatic sizing is already on, so setting the picture is what resizes the button: the
    // height grows from 24 to 34, while the width of 50 is enough and stays.
    button->setImageNormal(solidPicture(NormalColour, 30));
    EXPECT_EQ(button->size(), QSize(50, 34));
}

TEST(SpeedButtonGradient, OpaqueButtonOf50By24FillsItsRowsWithTheGradient)
{
    QWidget parent;
    auto *button = new TKxXPSpeedButton(&parent);
    // A transparent button would let the parent show through instead of filling its rows.
    button->setTransparent(false);
    const QImage picture = pictureOf(*button);
    keepPicture(picture.scaled(200, 96), "speed-gradient");

    for (int x : {1, 25, 48}) {
        EXPECT_EQ(rgbAt(picture, x, 1), "231,234,241");
        EXPECT_EQ(rgbAt(picture, x, 2), "228,232,240");
        // Row 22 is the last but one of the 24 rows.
        EXPECT_EQ(rgbAt(picture, x, 22), "161,174,201");
    }
    EXPECT_EQ(rgbAt(picture, 0, 10), "157,170,198") << "no outline: the fill reaches the left edge";
    EXPECT_EQ(rgbAt(picture, 0, 0), rgbText(parent.palette().color(QPalette::Window))) << "rounded corner";
}

TEST(SpeedButtonClick, GivesTheDialogItsModalResultWithoutFiringClicked)
{
    ModalDialog dialog;
    auto *button = new TKxXPSpeedButton(&dialog);
    button->setModalResult(ModalResult::Ok);
    QSignalSpy clicked(button, &TKxXPSpeedButton::clicked);

    // Here click() just passes the modal result on; clicked is left to real mouse clicks, whereas
    // click() on TKxXPImageButton emits it too.
    button->click();
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_EQ(clicked.size(), 0);
}

} // namespace

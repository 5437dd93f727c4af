/*
 * Drives TKxXPImageButton inside a real ModalDialog with simulated keys and mouse, and checks
 * three things: the button's state flags, the pixels it draws and the modal result it hands to the
 * dialog. The fixture shows the dialog, waits until it is active and puts the focus into the name
 * field, so each test starts with both buttons unfocused and not hovered. Signal spies count
 * clicks from then on, and the counts add up within a test. Keys sent to the name field show what
 * the dialog passes on to a button without the focus.
 */
#include "ButtonPictures.h"
#include "WidgetPictures.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/ModalDialog.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The new-season-group dialog's buttons: "Hinzufügen" (OK) and "Abbrechen" (Cancel, answers
// Escape), 113 × 25, with a name field that holds the focus first.
class ImageButtonDialog : public ::testing::Test {
protected:
    // The initialisers run in the order the members are declared: the dialog must exist before its
    // children, and both buttons before the spies that watch them. Name, add and cancel are also
    // created in the order in which Tab is to visit them.
    ImageButtonDialog()
        : name(new QLineEdit(&dialog)), add(button("Button1", "Hinzufügen", ModalResult::Ok, 20)),
          cancel(button("Button2", "Abbrechen", ModalResult::Cancel, 150))
    {
        name->setGeometry(20, 10, 200, 21);
        cancel->setCancel(true);
        dialog.resize(300, 90);
        // A pointer that happened to rest over a button would add the hover flag and spoil the
        // exact state comparisons.
        moveMouseAwayFromEveryWindow();
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        name->setFocus();
    }

    // The dialog is the parent and deletes the button. This runs while the fixture's members are
    // still being initialised, so it may use the dialog but not the other members.
    TKxXPImageButton *button(const char *objectName, const QString &caption, int modalResult, int left)
    {
        auto *b = new TKxXPImageButton(&dialog);
        b->setObjectName(objectName);
        b->setCaption(caption);
        b->setCaptionFont({boldDialogFont(), clWhite});
        b->setModalResult(modalResult);
        b->setGeometry(left, 50, 113, 25);
        return b;
    }

    // Samples the top edge away from the rounded corners, where just the outline's colour can
    // appear.
    std::string outline(TKxXPImageButton &b) { return rgbAt(pictureOf(b), 50, 0); }
    // Samples the background at half height, near the left edge and clear of the centred pictures.
    std::string interior(TKxXPImageButton &b) { return rgbAt(pictureOf(b), 5, 12); }

    ModalDialog dialog;
    QLineEdit *name;
    TKxXPImageButton *add;
    TKxXPImageButton *cancel;
    QSignalSpy addClicked{add, &TKxXPImageButton::clicked};
    QSignalSpy cancelClicked{cancel, &TKxXPImageButton::clicked};
};

TEST_F(ImageButtonDialog, TabbingOntoTheButtonDrawsItsOutlineInTheFocusColour)
{
    keepPicture(pictureOf(*add).scaled(452, 100), "image-normal");
    EXPECT_EQ(outline(*add), rgbOf(PictureButtonColor::Line));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_TRUE(add->hasFocus());
    EXPECT_TRUE(add->state().testFlag(bsFocused));
    keepPicture(pictureOf(*add).scaled(452, 100), "image-focused");
    EXPECT_EQ(outline(*add), "255,255,255");
    EXPECT_EQ(rgbAt(pictureOf(*add), 1, 1), "255,255,255") << "inner corner";

    QTest::keyClick(add, Qt::Key_Tab);
    EXPECT_EQ(outline(*add), rgbOf(PictureButtonColor::Line));
}

TEST_F(ImageButtonDialog, SpaceHeldShowsThePressedLookAndItsReleaseClicksOnce)
{
    add->setFocus();
    QTest::keyPress(add, Qt::Key_Space);
    // No hover flag here, since the pointer is elsewhere: the keyboard alone brings the pressed
    // look.
    EXPECT_EQ(add->state(), bsNormal | bsPressed | bsClicked | bsFocused);
    keepPicture(pictureOf(*add).scaled(452, 100), "image-space-held");
    EXPECT_EQ(interior(*add), rgbOf(PictureButtonColor::Down));
    QTest::keyPress(add, Qt::Key_Space, {}, -1); // held: the keyboard repeats the press
    QTest::keyRelease(add, Qt::Key_Space);

    // Two presses and one release give one click, because the release is what clicks.
    EXPECT_EQ(addClicked.size(), 1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_EQ(add->state(), bsNormal | bsFocused);
}

TEST_F(ImageButtonDialog, ReturnClicksTheFocusedButtonButNoUnfocusedOneWithoutDefault)
{
    // The focus is in the name field and neither button is the default one, so Return has nothing
    // to click.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(addClicked.size(), 0);

    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(addClicked.size(), 1);
}

TEST_F(ImageButtonDialog, ReturnAnywhereClicksTheDefaultButton)
{
    add->setDefault(true);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(addClicked.size(), 1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
}

TEST_F(ImageButtonDialog, EscapeClicksTheCancelButtonUnlessAModifierIsHeldOrItIsDisabled)
{
    QTest::keyClick(name, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(cancelClicked.size(), 0);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(cancelClicked.size(), 1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel);

    // The Escape before left Cancel as the result; without this reset the last check could not
    // tell whether the disabled button had set it again.
    dialog.setModalResult(ModalResult::None);
    cancel->setEnabled(false);
    QTest::keyClick(name, Qt::Key_Escape);
    // Still the one click from before the button was disabled.
    EXPECT_EQ(cancelClicked.size(), 1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
}

TEST_F(ImageButtonDialog, AcceleratorClicksTheButtonWhileItCanTakeTheFocus)
{
    QTest::keyClick(name, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(addClicked.size(), 0) << "a caption without \"&\" has no accelerator";
    add->setCaption("&Neue Gruppe");
    QTest::keyClick(name, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(addClicked.size(), 1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);

    add->hide();
    QTest::keyClick(name, Qt::Key_N, Qt::AltModifier);
    // The count stays at 1, since a hidden button cannot take the focus and so its accelerator
    // does nothing.
    EXPECT_EQ(addClicked.size(), 1);
}

TEST_F(ImageButtonDialog, LeftClickTakesTheFocusShowsPressedThenFiresMouseUpBeforeClick)
{
    QStringList events;
    QObject::connect(add, &TKxXPImageButton::mouseReleased, &dialog, [&] { events << "mouseUp"; });
    QObject::connect(add, &TKxXPImageButton::clicked, &dialog, [&] { events << "click"; });
    const QPoint inside(56, 12);

    QTest::mouseMove(add, inside);
    // Hovering replaces the normal flag instead of joining it. The expected flag is wrapped so
    // that both sides of the comparison have the flags type.
    EXPECT_EQ(add->state(), TButtonStates(bsOver));
    keepPicture(pictureOf(*add).scaled(452, 100), "image-hover");
    QTest::mousePress(add, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(add->hasFocus());
    EXPECT_EQ(add->state(), bsOver | bsPressed | bsClicked | bsFocused);
    keepPicture(pictureOf(*add).scaled(452, 100), "image-pressed");
    QTest::mouseRelease(add, Qt::LeftButton, {}, inside);

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(events, (QStringList{"mouseUp", "click"}));
    // After a release inside, normal and hover are both set, and both pictures are drawn from then
    // on.
    EXPECT_EQ(add->state(), bsNormal | bsOver | bsFocused);
    keepPicture(pictureOf(*add).scaled(452, 100), "image-released-inside");
}

TEST_F(ImageButtonDialog, RightClickTakesTheFocusWithoutPressedLookAndStillClicks)
{
    // The right button gives the focus but sets neither the pressed nor the clicked flag; the
    // click comes with the release all the same.
    QTest::mousePress(add, Qt::RightButton, {}, QPoint(56, 12));
    EXPECT_TRUE(add->hasFocus());
    EXPECT_EQ(add->state(), bsNormal | bsFocused);
    QTest::mouseRelease(add, Qt::RightButton, {}, QPoint(56, 12));
    EXPECT_EQ(addClicked.size(), 1);
}

TEST_F(ImageButtonDialog, PressInsideReleasedOutsideNeitherReleasesNorClicks)
{
    QSignalSpy released(add, &TKxXPImageButton::mouseReleased);
    QTest::mousePress(add, Qt::LeftButton, {}, QPoint(56, 12));
    // The button is 113 by 25, so (200, 30) in its own coordinates lies outside it.
    QTest::mouseMove(add, QPoint(200, 30));
    QTest::mouseRelease(add, Qt::LeftButton, {}, QPoint(200, 30));

    EXPECT_EQ(released.size(), 0);
    EXPECT_EQ(addClicked.size(), 0);
    EXPECT_EQ(add->state(), bsNormal | bsFocused);
}

TEST_F(ImageButtonDialog, ReleasedInsideShowsNormalAndHoverPicturesInPriorityOrder)
{
    add->setImageNormal(solidPicture(NormalColour));
    add->setImageOver(solidPicture(OverColour, 6));
    // The click leaves the normal and hover flags set together, which is what makes both pictures
    // appear at once.
    QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(56, 12));
    const QImage both = pictureOf(*add);
    EXPECT_EQ(rgbAt(both, 56, 12), rgbText(OverColour)) << "hover picture over the normal one";
    // Four pixels up and left of the centre is beyond the small hover picture, so the normal one
    // beneath it shows.
    EXPECT_EQ(rgbAt(both, 52, 8), rgbText(NormalColour));

    TImageDrawingPriority normalLast;
    normalLast.setDoubleDrawing(true);
    // Second place means drawn later, so the normal picture now covers the hover one at the
    // centre.
    normalLast.setNormalPriority(TDrawingPriority::Second);
    add->setImageDrawingPriority(normalLast);
    EXPECT_EQ(rgbAt(pictureOf(*add), 56, 12), rgbText(NormalColour));
}

TEST_F(ImageButtonDialog, DisabledShowsTheDisabledPicture)
{
    add->setImageNormal(solidPicture(NormalColour));
    add->setImageDisabled(solidPicture(DisabledColour));
    add->setEnabled(false);
    keepPicture(pictureOf(*add).scaled(452, 100), "image-disabled");
    EXPECT_EQ(rgbAt(pictureOf(*add), 56, 12), rgbText(DisabledColour));
}

TEST_F(ImageButtonDialog, HeldDownDrawsOnlyThePressedBackgroundAndCaption)
{
    add->setDown(true);
    const QImage picture = pictureOf(*add);
    keepPicture(picture.scaled(452, 100), "image-down");
    EXPECT_EQ(rgbAt(picture, 5, 12), rgbOf(PictureButtonColor::Down));
    EXPECT_EQ(rgbAt(picture, 50, 0), rgbOf(PictureButtonColor::Line));
    EXPECT_EQ(rgbAt(picture, 0, 0), rgbText(dialog.palette().color(QPalette::Window))) << "rounded corner";
}

TEST_F(ImageButtonDialog, GradientRowsRunFromStartToEndColour)
{
    const QImage picture = pictureOf(*add);
    // Row 0 is the outline, so the gradient is read from row 1 on.
    EXPECT_EQ(rgbAt(picture, 5, 1), "231,234,241");
    EXPECT_EQ(rgbAt(picture, 5, 2), "228,232,240");
}

TEST_F(ImageButtonDialog, ClickHandlerSettingNoneKeepsTheDialogOpen)
{
    // The handler's None can only stand if the button gives the dialog its result before it emits
    // clicked; the other order would overwrite it with Ok.
    QObject::connect(add, &TKxXPImageButton::clicked, &dialog, [this] { dialog.setModalResult(ModalResult::None); });
    add->click();
    // Lets the event loop run once, so that a close waiting there would show in the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
}

TEST_F(ImageButtonDialog, EscapeEndsTheRunningDialogWithCancel)
{
    // The fixture has already shown the dialog, and showModal is to start from a hidden one.
    dialog.hide();
    // showModal blocks until the dialog ends, so the key must be queued beforehand; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [this] {
        dialog.activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
    });
    // Ends the dialog after two seconds if Escape did not, so the test fails on the result instead
    // of hanging.
    QTimer::singleShot(2000, &dialog, [this] { dialog.done(-1); });
    EXPECT_EQ(dialog.showModal(), ModalResult::Cancel);
    EXPECT_EQ(cancelClicked.size(), 1);
}

} // namespace

/*
 * Covers the small building blocks of the forms: colour conversion, the dialog font, the label
 * that goes with an edit and the up-down control. Label placement and stepping are checked as
 * plain calculations over tables of cases, then the widgets are tested with real edits on a form.
 * There the edit is the leading part: its label follows it, and the up-down reads its text before
 * each step and writes the new number back.
 */
#include "widgets/DialogFont.h"
#include "widgets/LabeledEdit.h"
#include "widgets/UpDown.h"
#include "widgets/VclColor.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(VclColor, ReadsLowByteAsRedAndSystemColoursFromThePalette)
{
    // The number is 0xAB663D. Read from the low byte up, that is red 0x3D = 61, green 0x66 = 102
    // and blue 0xAB = 171.
    EXPECT_EQ(vclColor(11232829), QColor(61, 102, 171));
    EXPECT_EQ(vclColor(6697728), QColor(0, 51, 102));
    EXPECT_EQ(vclColor(0x00FF0000), QColor(0, 0, 255));
    // The way back: 196 + 208 * 256 + 229 * 65536 = 15061188.
    EXPECT_EQ(toTColor(QColor(196, 208, 229)), TColor(15061188));
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_EQ(vclColor(clBtnFace), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(vclColor(clHighlight), QGuiApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(vclColor(0x80000063), QColor(Qt::black)) << "an index without a role";
}

TEST(DialogFont, IsDejaVuSansAtElevenPixels)
{
    // QFontInfo tells which font is really used. QFont would only repeat the request, even where
    // the system had to substitute another family.
    const QFontInfo info(dialogFont());
    EXPECT_EQ(info.family(), "DejaVu Sans") << "fonts-dejavu-core must be installed";
    EXPECT_EQ(info.pixelSize(), 11);
    EXPECT_TRUE(QFontInfo(boldDialogFont()).bold());
}

struct LabelCase {
    LabelPosition position;
    QRect expected;
};

class LabelGeometry : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelGeometry, StandsThreePixelsFromTheEdit)
{
    // With a gap of 3, Above gives y = 50 - 3 - 13 = 34 and Left gives x = 100 - 3 - 40 = 57.
    // Beside the edit the label is centred in height: 50 + (21 - 13) / 2 = 54.
    EXPECT_EQ(labelGeometry(QRect(100, 50, 120, 21), QSize(40, 13), GetParam().position, 3), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelGeometry,
                         ::testing::Values(LabelCase{LabelPosition::Above, QRect(100, 34, 40, 13)},
                                           LabelCase{LabelPosition::Below, QRect(100, 74, 40, 13)},
                                           LabelCase{LabelPosition::Left, QRect(57, 54, 40, 13)},
                                           LabelCase{LabelPosition::Right, QRect(223, 54, 40, 13)}));

TEST(LabeledEdit, LabelFollowsTheEditsPlaceVisibilityAndState)
{
    QWidget form;
    // Created on the heap because the test deletes it before the form. The label is the form's
    // child, not the edit's, so it would not go by Qt's parent rule alone.
    auto *edit = new LabeledEdit(&form);
    edit->setObjectName("EFRO_NAME");
    edit->setLabelText("&Name");
    edit->setGeometry(100, 50, 120, 21);
    form.show();
    QLabel *label = edit->editLabel();

    EXPECT_EQ(label->parentWidget(), &form);
    EXPECT_EQ(label->buddy(), edit);
    // bottom() is the label's last pixel row. Here it is 46, which leaves rows 47 to 49 free above
    // the edit at 50.
    EXPECT_EQ(label->geometry().bottom(), 50 - 3 - 1);
    EXPECT_EQ(label->x(), 100);

    edit->move(10, 80);
    EXPECT_EQ(label->x(), 10);
    edit->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    edit->hide();
    EXPECT_TRUE(label->isHidden());
    edit->show();
    EXPECT_FALSE(label->isHidden());

    delete edit;
    EXPECT_TRUE(form.findChildren<QLabel *>().isEmpty()) << "the label goes with its edit";
}

struct StepCase {
    int position;
    int increment;
    bool wrap;
    UpDownButton button;
    int expected;
};

class SteppedPosition : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppedPosition, StopsOrWrapsAtTheEnds)
{
    const StepCase &c = GetParam();
    // The range is 1 to 10. Without wrap, 9 + 5 = 14 stops at 10. With wrap, a step up from 10
    // goes on at 1 and a step down from 1 at 10.
    EXPECT_EQ(steppedPosition(c.position, c.increment, 1, 10, c.wrap, c.button), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SteppedPosition,
                         ::testing::Values(StepCase{5, 1, false, UpDownButton::Next, 6},
                                           StepCase{5, 2, false, UpDownButton::Prev, 3},
                                           StepCase{10, 1, false, UpDownButton::Next, 10},
                                           StepCase{9, 5, false, UpDownButton::Next, 10},
                                           StepCase{1, 1, false, UpDownButton::Prev, 1},
                                           StepCase{10, 1, true, UpDownButton::Next, 1},
                                           StepCase{1, 1, true, UpDownButton::Prev, 10}));

TEST(UpDown, StepsTheNumberInItsEditWhichStaysAControlOfItsOwn)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *upDown = new UpDown(&form);
    upDown->setMin(1);
    upDown->setMax(20);
    upDown->setAssociate(edit);
    upDown->setPosition(2);
    QSignalSpy clicked(upDown, &UpDown::clicked);

    EXPECT_EQ(edit->text(), "2");
    edit->setText("7"); // typed by the user
    // The step starts from the typed 7, not from the position 2 set before, and so arrives at 8.
    upDown->step(UpDownButton::Next);
    EXPECT_EQ(upDown->position(), 8);
    EXPECT_EQ(edit->text(), "8");
    EXPECT_EQ(clicked.size(), 1);

    edit->setText("kaputt");
    upDown->step(UpDownButton::Prev);
    EXPECT_EQ(edit->text(), "7") << "an unreadable text keeps the last position";

    // The key goes to the edit, not to the up-down, and still steps the number.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "8");
    // Limited to the maximum of 20 before it is written into the edit.
    upDown->setPosition(99);
    EXPECT_EQ(edit->text(), "20");
}

} // namespace

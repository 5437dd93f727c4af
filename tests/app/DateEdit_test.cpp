/*
 * Checks the typing help that TDateEdit::attach() adds to a plain QLineEdit, by sending real key
 * events and reading the text and cursor afterwards.
 */
#include "app/DateEdit.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override { TDateEdit::attach(&m_edit); }

    QString typed(const QString &keys)
    {
        QTest::keyClicks(&m_edit, keys);
        return m_edit.text();
    }

    QLineEdit m_edit;
};

TEST_F(DateEditTest, CompletesADateWhileItIsTyped)
{
    // The dots come by themselves, and a year starting with 9 gets its 19 in front.
    EXPECT_EQ(typed("120590"), "12.05.1990");
    EXPECT_EQ(m_edit.cursorPosition(), 10);
}

TEST_F(DateEditTest, TheLengthLimitRefusesKeysAfterAFullDate)
{
    // The year keys 1, 9, 9 already give 1999, which fills the ten characters.
    EXPECT_EQ(typed("1205199"), "12.05.1999");
    EXPECT_EQ(typed("5"), "12.05.1999");
    EXPECT_EQ(m_edit.maxLength(), 10);
}

TEST_F(DateEditTest, AFirstDigitAboveThreeIsADay)
{
    EXPECT_EQ(typed("4"), "04.");
    EXPECT_EQ(m_edit.cursorPosition(), 3);
}

TEST_F(DateEditTest, ZeroStartsTheTwoThousands)
{
    EXPECT_EQ(typed("12050"), "12.05.200");
}

TEST_F(DateEditTest, BackspaceAndNavigationKeepTheirWork)
{
    typed("4");
    QTest::keyClick(&m_edit, Qt::Key_Backspace);
    // Only the dot goes, and it is not put back at once.
    EXPECT_EQ(m_edit.text(), "04");
    QTest::keyClick(&m_edit, Qt::Key_Home);
    EXPECT_EQ(m_edit.cursorPosition(), 0);
}

TEST_F(DateEditTest, ACharacterInsideTheTextFollowsThePositionsRule)
{
    m_edit.setText("12.05.1990");
    m_edit.setCursorPosition(0);
    EXPECT_EQ(typed("4"), "12.05.1990");
    m_edit.setCursorPosition(2);
    // The selection frees one place in the full text. Position 2 belongs to a dot, so the x comes
    // out as one.
    m_edit.setSelection(2, 1);
    EXPECT_EQ(typed("x"), "12.05.1990"); // the selected "." is replaced by "."
}

} // namespace

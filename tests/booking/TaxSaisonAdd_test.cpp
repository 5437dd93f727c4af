/*
 * Drives the season dialog with key events and checks that its fields carry out the filter's
 * effects: dropping keys, putting a zero in front and moving the focus. SetUp() shows a fresh
 * dialog for each test and waits until its window is active, because the focus checks depend on
 * that.
 */
#include "booking/TaxSaisonAdd.h"
#include "widgets/WidgetPictures.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SeasonDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        day = dialog.findChild<QLineEdit *>("EDStartD");
        month = dialog.findChild<QLineEdit *>("EDStartM");
        // Ends the test here if an object name no longer matches, before a null pointer is used.
        ASSERT_TRUE(day && month);
    }

    void typeInto(QLineEdit *edit, const QString &text, Qt::Key key = Qt::Key_unknown)
    {
        edit->setFocus();
        // The focused widget is looked up once, so the whole text goes to it even if the focus
        // moves on meanwhile. When a key is given, text is ignored.
        if (key != Qt::Key_unknown)
            QTest::keyClick(QApplication::focusWidget(), key);
        else
            QTest::keyClicks(QApplication::focusWidget(), text);
    }

    TTaxSaisonAdd dialog;
    QLineEdit *day = nullptr;
    QLineEdit *month = nullptr;
};

TEST_F(SeasonDialog, ControlsAndPicture)
{
    EXPECT_EQ(dialog.windowTitle(), "Kursasison hinzufügen");
    EXPECT_EQ(day->text(), "01");
    EXPECT_EQ(month->text(), "01");
    EXPECT_EQ(day->maxLength(), 2);
    EXPECT_TRUE(dialog.findChild<QWidget *>("Button4"));
    EXPECT_TRUE(dialog.findChild<QWidget *>("Button3"));
    EXPECT_EQ(dialog.groupId, -1);
    keepPicture(pictureOf(dialog), "TTaxSaisonAdd");
}

TEST_F(SeasonDialog, TheKeyFiltersGuideTheTyping)
{
    day->clear();
    // x is dropped and 4 becomes 04; padding does not move the focus on.
    typeInto(day, "x4");
    EXPECT_EQ(day->text(), "04");
    EXPECT_TRUE(day->hasFocus());

    day->clear();
    typeInto(day, "35");
    EXPECT_EQ(day->text(), "3");
    typeInto(day, "1");
    EXPECT_EQ(day->text(), "31");
    EXPECT_TRUE(month->hasFocus());

    month->clear();
    QTest::keyClicks(month, "13");
    EXPECT_EQ(month->text(), "1");
    QTest::keyClicks(month, "2");
    EXPECT_EQ(month->text(), "12");
    month->clear();
    QTest::keyClicks(month, "7");
    EXPECT_EQ(month->text(), "07");

    month->clear();
    // In the emptied month, Backspace only moves the focus; the day keeps its 31.
    QTest::keyClick(month, Qt::Key_Backspace);
    EXPECT_TRUE(day->hasFocus());
    EXPECT_EQ(dialog.dayText(), "31");
}

} // namespace

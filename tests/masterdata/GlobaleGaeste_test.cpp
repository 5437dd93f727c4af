#include "masterdata/GlobaleGaeste.h"

#include "support/PersonTyping.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QList<QStringList> ThreeTypes = {{"Erwachsener", "0", "0"}, {"Kind", "1", "0"}, {"Baby", "1", "1"}};

class GlobaleGaeste : public ::testing::Test {
protected:
    // Filled as the main window's command fills it, and on screen.
    void open(const QList<QStringList> &rows, const QString &defaultType)
    {
        dialog.setRows(rows);
        dialog.createCheckBoxes();
        dialog.chooseDefault(defaultType);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    TCheckStringGrid &grid() { return *dialog.sg(); }
    QComboBox &choice() { return *dialog.GuestPersontype(); }

    QStringList choices()
    {
        QStringList texts;
        for (int i = 0; i < choice().count(); ++i)
            texts << choice().itemText(i);
        return texts;
    }

    void click(int col, int row)
    {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(col, row).center());
    }

    void press(const char *button) { QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton); }

    TGlobaleGaeste dialog;
};

TEST_F(GlobaleGaeste, OpensWithItsControlsAndTheStoredTypes)
{
    open(ThreeTypes, "Kind");
    EXPECT_EQ(dialog.windowTitle(), "Globale Belegungs-Typen");
    EXPECT_EQ(dialog.size(), QSize(433, 276));
    EXPECT_EQ(dialog.findChild<QLabel *>("Label1")->text(), "Gast/Hauptreisender ist vom Typ ");
    EXPECT_EQ(dialog.findChild<QPushButton *>("Button1")->text(), "Ok");
    EXPECT_EQ(dialog.findChild<QPushButton *>("Button2")->text(), "Abbruch");
    EXPECT_EQ(dialog.findChild<QPushButton *>("btnAdd")->text(), "Neu");
    EXPECT_EQ(dialog.findChild<QPushButton *>("btnDrop")->text(), "Löschen");
    ASSERT_TRUE(dialog.findChild<QWidget *>("sgPanel"));
    EXPECT_EQ(grid().parentWidget()->objectName(), "sgPanel");
    EXPECT_EQ(grid().colCount(), 3);
    QStringList titles;
    for (int col = 0; col < grid().colCount(); ++col)
        titles << grid().model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Bezeichnung, ignorieren in", "Kurtaxe", "Preisklasse"}));
    EXPECT_EQ(grid().colWidth(0), 172);
    EXPECT_EQ(grid().colWidth(1), 81);
    EXPECT_EQ(grid().colWidth(2), 103);
    EXPECT_EQ(dialog.rows(), ThreeTypes);
    EXPECT_EQ(choices(), (QStringList{"Erwachsener", "Kind", "Baby"}));
    EXPECT_EQ(dialog.defaultType(), "Kind");
    keepPicture(pictureOf(dialog), "TGlobaleGaeste");
}

TEST_F(GlobaleGaeste, ADefaultTypeNotInTheListOpensWithNoChoice)
{
    open(ThreeTypes, "Senior");
    EXPECT_EQ(choice().currentIndex(), -1);
    EXPECT_EQ(dialog.defaultType(), "");
}

TEST_F(GlobaleGaeste, AClickOnABoxChangesTheCellUnderItAtOnce)
{
    open(ThreeTypes, "Erwachsener");
    click(1, 1);
    EXPECT_EQ(grid().cell(1, 1), "1");
    click(2, 3);
    EXPECT_EQ(grid().cell(2, 3), "0");
    click(2, 3);
    EXPECT_EQ(grid().cell(2, 3), "1");
    EXPECT_EQ(dialog.rows(), (QList<QStringList>{{"Erwachsener", "1", "0"}, {"Kind", "1", "0"}, {"Baby", "1", "1"}}));
}

TEST_F(GlobaleGaeste, TypingANameWithNoTypeChosenChoosesTheFirstAndTheChoicesFollowTheNames)
{
    open(ThreeTypes, "");
    ASSERT_EQ(choice().currentIndex(), -1);
    grid().setFocus();
    grid().setCurrentCell(0, 2);
    // The first key opens the cell's edit, which takes the following ones.
    QTest::keyClick(&grid(), 'J');
    QTest::keyClicks(grid().cellEditor(), "ugendlicher");
    EXPECT_EQ(choice().currentIndex(), 0);
    EXPECT_EQ(choices(), (QStringList{"Erwachsener", "Jugendlicher", "Baby"}));
    EXPECT_EQ(dialog.defaultType(), "Erwachsener");
}

// Typed as a person types, each key to the focused control: blanks stay in the description and
// Enter ends the cell's edit, not the dialog.
TEST_F(GlobaleGaeste, ADescriptionWithBlanksIsKeptWholeAndEnterLeavesTheDialogOpen)
{
    open(ThreeTypes, "Kind");
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    grid().setFocus();
    grid().setCurrentCell(0, 2);
    typeAsPerson("Kind bis 14 Jahre");
    pressAsPerson(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(grid().cell(0, 2), "Kind bis 14 Jahre");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.rows().value(1).value(0), "Kind bis 14 Jahre");
}

TEST_F(GlobaleGaeste, AddingAppendsAnEmptyRowWithBothFlagsOff)
{
    open(ThreeTypes, "Baby");
    press("btnAdd");
    EXPECT_EQ(grid().rowCount(), 5);
    EXPECT_EQ(grid().rowTexts(4), (QStringList{"", "0", "0"}));
    EXPECT_EQ(choices(), (QStringList{"Erwachsener", "Kind", "Baby", ""}));
    EXPECT_EQ(dialog.defaultType(), "Baby");
}

// The choice keeps its position, so the type moving up into it becomes the main guest's type.
TEST_F(GlobaleGaeste, DroppingARowAboveTheChosenTypeKeepsTheChosenPosition)
{
    open(ThreeTypes, "Kind");
    grid().setCurrentCell(0, 1);
    press("btnDrop");
    EXPECT_EQ(dialog.rows(), (QList<QStringList>{{"Kind", "1", "0"}, {"Baby", "1", "1"}}));
    EXPECT_EQ(choice().currentIndex(), 1);
    EXPECT_EQ(dialog.defaultType(), "Baby");
}

TEST_F(GlobaleGaeste, DroppingTheOnlyRowLeavesOneEmptyRowWithBothFlagsOff)
{
    open({{"Erwachsener", "1", "1"}}, "Erwachsener");
    press("btnDrop");
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(dialog.rows(), (QList<QStringList>{{"", "0", "0"}}));
    EXPECT_EQ(choices(), (QStringList{""}));
    EXPECT_EQ(dialog.defaultType(), "");
}

} // namespace

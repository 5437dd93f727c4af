/*
 * Drives a string grid with typed columns through real mouse and key events and checks three
 * things together: the stored cell texts, the current cell and the change signals. A click on a
 * tick cell changes its text at once, while a text cell gets a line edit laid over it, whose text
 * reaches the cell when the edit ends by key, scrolling or loss of focus. The fixture fills and
 * shows one grid and records its signals, so the tests can also check that nothing was reported.
 * Coordinates are column first, then row.
 */
#include "WidgetPictures.h"
#include "widgets/CheckStringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ResizeCase {
    int count;
    QStringList names;
};

class ResizedFieldDefs : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizedFieldDefs, KeepsExistingAddsUnknownColumnsOrDropsTheLast)
{
    const QList<FieldDef> three{
        {"Zusatzkosten", FieldType::Unknown, true, true}, {"Wert"}, {"TPreis", FieldType::Boolean}};
    const QList<FieldDef> resized = resizedFieldDefs(three, GetParam().count);

    QStringList names;
    for (const FieldDef &field : resized)
        names.append(field.name);
    EXPECT_EQ(names, GetParam().names);
    // The bound is the smaller of both sizes because the list may have been cut to 2 entries.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, resized.size()); ++i)
        EXPECT_EQ(resized[i], three[i]);
    // Added columns are named after their index, so the fourth is Col3; the loop does not run when
    // nothing was added.
    for (qsizetype i = 3; i < resized.size(); ++i)
        EXPECT_EQ(resized[i].dataType, FieldType::Unknown);
}

INSTANTIATE_TEST_SUITE_P(Table, ResizedFieldDefs,
                         ::testing::Values(ResizeCase{5, {"Zusatzkosten", "Wert", "TPreis", "Col3", "Col4"}},
                                           ResizeCase{2, {"Zusatzkosten", "Wert"}},
                                           ResizeCase{3, {"Zusatzkosten", "Wert", "TPreis"}}));

TEST(ResizedFieldDefsFromNothing, ZeroOrNegativeGivesOneColumnCol0)
{
    // At least one column remains: an existing first column is kept, and Col0 is made up only when
    // there is none.
    EXPECT_EQ(resizedFieldDefs({}, 0), QList<FieldDef>{FieldDef{"Col0"}});
    EXPECT_EQ(resizedFieldDefs({{"A"}, {"B"}}, -4), QList<FieldDef>{FieldDef{"A"}});
}

using Change = std::tuple<int, int, QString>;

// Turns the recorded signal arguments (column, row, new text) into one value that a single
// expectation can compare.
Change changeAt(const QSignalSpy &spy, qsizetype i)
{
    return {spy.at(i).at(0).toInt(), spy.at(i).at(1).toInt(), spy.at(i).at(2).toString()};
}

// Typing into the grid: the first key starts the edit and moves the focus into it, which takes
// the keys that follow.
void typeIntoGrid(TCheckStringGrid &grid, const QString &text)
{
    QTest::keyClicks(&grid, text.left(1));
    // For a text of one character the rest is empty and no key is sent here.
    QTest::keyClicks(grid.cellEditor(), text.mid(1));
}

// The booking dialog's grid of extra charges.
class ChargesGrid : public ::testing::Test {
protected:
    ChargesGrid()
    {
        grid.setObjectName("SGZusatzkosten");
        grid.setFields({{"Zusatzkosten", FieldType::Unknown, true, true}, {"Wert"}, {"TPreis", FieldType::Boolean}});
        // Row 0 is the title row, which leaves rows 1 to 3 for the charges.
        grid.setRowCount(4);
        grid.setRowTexts(1, {"Endreinigung", "45,00", "1"});
        grid.setRowTexts(2, {"Hund", "5,00", "0"});
        grid.setRowTexts(3, {"Kinderbett", "3,00", ""});
        grid.resize(260, 120);
        grid.show();
        grid.activateWindow();
        // Focus checks and typing need an active window. It is EXPECT because googletest's ASSERT
        // macros cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    void click(int col, int row)
    {
        // The click goes to the viewport, since cell rectangles are in its coordinates.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
    }

    TCheckStringGrid grid;
    // Declared after the grid, as it needs the finished grid, yet it already listens while the
    // constructor body fills the rows. The tests that expect no signals therefore also show that
    // filling by code reports nothing.
    QSignalSpy changed{&grid, &TCheckStringGrid::cellDataChanged};
};

TEST_F(ChargesGrid, TitleRowShowsTheFieldNamesAndTheColumnCountFollowsThem)
{
    keepPicture(pictureOf(grid), QStringLiteral("check-grid"));
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "TPreis");

    grid.setColCount(5);
    EXPECT_EQ(grid.fields().size(), 5);
    EXPECT_EQ(grid.model()->headerData(4, Qt::Horizontal).toString(), "Col4");
    grid.setColCount(0);
    EXPECT_EQ(grid.colCount(), 1);
    EXPECT_EQ(grid.fields().front().name, "Zusatzkosten");
}

TEST_F(ChargesGrid, ClickTogglesACheckCellAndReportsIt)
{
    click(2, 2);
    EXPECT_EQ(grid.cell(2, 2), "1");
    click(2, 2);
    EXPECT_EQ(grid.cell(2, 2), "0");
    click(2, 3); // an empty text counts as unticked
    EXPECT_EQ(grid.cell(2, 3), "1");

    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changeAt(changed, 0), (Change{2, 2, "1"}));
    EXPECT_EQ(changeAt(changed, 1), (Change{2, 2, "0"}));
    EXPECT_EQ(changeAt(changed, 2), (Change{2, 3, "1"}));
}

TEST_F(ChargesGrid, AFormsMouseDownHandlerTakesThePlaceOfTheToggling)
{
    grid.setCurrentCell(1, 1);
    QList<GridCoord> currentAtPress;
    grid.setMouseDownHandler([&](QMouseEvent &) { currentAtPress << grid.currentCell(); });
    click(2, 2);
    // The handler replaces the toggling but not the selection: at the press the current cell is
    // still (1, 1), afterwards it is (2, 2). An empty handler brings the toggling back.
    EXPECT_EQ(currentAtPress, (QList<GridCoord>{{1, 1}})) << "the handler runs before the press moves the cell";
    EXPECT_EQ(grid.currentCell(), (GridCoord{2, 2}));
    EXPECT_EQ(grid.cell(2, 2), "0");
    EXPECT_EQ(changed.size(), 0);

    grid.setMouseDownHandler({});
    click(2, 2);
    EXPECT_EQ(grid.cell(2, 2), "1");
}

TEST_F(ChargesGrid, ReadOnlyColumnsCannotBeSelectedSoNotToggled)
{
    click(1, 1);
    const GridCoord before = grid.currentCell();
    click(0, 2);
    EXPECT_EQ(grid.currentCell(), before);

    // The third value makes the column read-only, so the tick column now refuses the selection and
    // with it the toggle.
    grid.setField(2, {"TPreis", FieldType::Boolean, true});
    click(2, 1);
    EXPECT_EQ(grid.cell(2, 1), "1");
    EXPECT_EQ(grid.currentCell(), before);
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(ChargesGrid, SelectingATextCellLaysTheEditOverItWithoutTheFocus)
{
    click(1, 2);
    EXPECT_EQ(grid.editedCell(), (GridCoord{1, 2}));
    EXPECT_TRUE(grid.cellEditor()->isVisible());
    EXPECT_EQ(grid.cellEditor()->geometry(), grid.cellRect(1, 2));
    EXPECT_EQ(grid.cellEditor()->text(), "5,00");
    // The grid keeps the focus until a key is typed, which is why typeIntoGrid sends the first
    // character to the grid.
    EXPECT_FALSE(grid.cellEditor()->hasFocus());
}

struct EndKey {
    const char *name;
    Qt::Key key;
};

// Takes the parameter through WithParamInterface because ChargesGrid already derives from Test;
// TestWithParam would bring in a second Test base.
class EndingTheEdit : public ChargesGrid, public ::testing::WithParamInterface<EndKey> {};

TEST_P(EndingTheEdit, KeepsTheTypedTextAndReportsIt)
{
    click(1, 2);
    typeIntoGrid(grid, "7,5");
    ASSERT_TRUE(grid.cellEditor()->hasFocus());
    // The typed text replaces the old "5,00" instead of being added to it.
    EXPECT_EQ(grid.cellEditor()->text(), "7,5");
    QTest::keyClick(grid.cellEditor(), GetParam().key);

    EXPECT_EQ(grid.cell(1, 2), "7,5");
    EXPECT_FALSE(grid.cellEditor()->isVisible());
    EXPECT_EQ(grid.editedCell(), GridCoord{});
    EXPECT_TRUE(grid.hasFocus()) << "the grid keeps the keyboard";
    // Losing the focus stores the text too, so ending by key, which moves the focus back to the
    // grid, must not report the change twice. Escape also keeps the text.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changeAt(changed, 0), (Change{1, 2, "7,5"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingTheEdit,
                         ::testing::Values(EndKey{"Enter", Qt::Key_Return}, EndKey{"Escape", Qt::Key_Escape},
                                           EndKey{"Up", Qt::Key_Up}, EndKey{"Down", Qt::Key_Down}),
                         [](const ::testing::TestParamInfo<EndKey> &info) { return std::string(info.param.name); });

TEST_F(ChargesGrid, ScrollingStoresTheTextBeingEdited)
{
    // Four rows may fit the height of 120 pixels; 40 give the scroll bar a range to move in.
    grid.setRowCount(40);
    click(1, 1);
    typeIntoGrid(grid, "99,00");
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());

    EXPECT_EQ(grid.cell(1, 1), "99,00");
    EXPECT_FALSE(grid.cellEditor()->isVisible());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changeAt(changed, 0), (Change{1, 1, "99,00"}));
}

TEST_F(ChargesGrid, LosingTheFocusStoresTheTextBeingEdited)
{
    click(1, 3);
    typeIntoGrid(grid, "4");
    grid.cellEditor()->clearFocus();

    EXPECT_EQ(grid.cell(1, 3), "4");
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(ChargesGrid, ScrollingWithoutAnEditReportsNothing)
{
    grid.setRowCount(40);
    grid.verticalScrollBar()->setValue(5);
    // Scrolling ends an edit, so without one it must not report an unchanged cell.
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(ChargesGrid, WithoutFixedRowRowZeroIsDrawnAsDataButNeverSelected)
{
    grid.setFixedRows(0);
    grid.setRowTexts(0, {"Erste", "1,00", "0"});
    keepPicture(pictureOf(grid), QStringLiteral("check-grid-no-title"));

    click(1, 1);
    click(1, 0);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1}));
    click(2, 0);
    EXPECT_EQ(grid.cell(2, 0), "0");
    // The keyboard has to stop at row 1 as the mouse does, although row 0 now holds data.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentCell().row, 1);
}

} // namespace

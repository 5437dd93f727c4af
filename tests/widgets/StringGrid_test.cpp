/*
 * Tests StringGrid and the ValueListEditor built on it, through their cell functions, their Qt
 * model and real mouse and key input. The grid counts rows with the title row as row 0, while the
 * model leaves the title row out, so grid row 1 is model row 0 as long as one row is fixed. Edits
 * pass from the open editor through an optional check into the cell at the commit, and the signals
 * on that way are watched. Tests that click or type show the widget first and wait until it is
 * exposed, because cell positions and focus depend on it.
 */
#include "WidgetPictures.h"
#include "platform/CommandEdge.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"
#include "widgets/VclColor.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Clicks into the viewport, since that is the widget that holds the cells and whose coordinates
// cellRect() uses. The grid has to be shown and the cell in view, or the click misses it.
void clickCell(StringGrid &grid, int col, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
}

class StringGridTest : public ::testing::Test {
protected:
    StringGridTest()
    {
        // The size comes first so that the texts below have cells to go into. The number of fixed
        // rows is left as it is, which makes row 0 the header.
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setFixedCols(0);
        grid.setRowTexts(0, {"Name", "Wert", "Art"});
        grid.setRowTexts(1, {"Endreinigung", "45,00", "fest"});
        grid.setRowTexts(2, {"Hund", "5,00", "pro Tag"});
        grid.resize(300, 200);
    }

    StringGrid grid;
    // Checks the model's signals and indexes along with each test, and in this mode logs what it
    // finds without ending the program. Declared after the grid, so it is destroyed before the
    // model it watches.
    QAbstractItemModelTester tester{grid.model(), QAbstractItemModelTester::FailureReportingMode::Warning};
};

// A control the form lays over the grid's right edge hides no cells: they end where it begins,
// also after the grid has laid itself out again.
TEST_F(StringGridTest, CellsEndBeforeTheEdgeLeftFree)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int cellsEnd = grid.width() - grid.frameWidth();
    grid.leaveRightEdgeFree(16);
    // right() is the last pixel inside the viewport, so one is added to get the edge where the
    // cells end.
    EXPECT_EQ(grid.viewport()->geometry().right() + 1, cellsEnd - 16);

    grid.setColCount(4);
    grid.resize(360, 200);
    // Lets the layout work caused by the new column and size run, since that is what could give
    // the free edge back to the cells.
    QApplication::processEvents();
    EXPECT_EQ(grid.viewport()->geometry().right() + 1, grid.width() - grid.frameWidth() - 16);
}

TEST_F(StringGridTest, CellsAreAddressedByColumnThenRowWithTheTitleRowAsHeader)
{
    EXPECT_EQ(grid.cell(1, 2), "5,00");
    EXPECT_EQ(grid.cell(0, 1), "Endreinigung");
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"Hund", "5,00", "pro Tag"}));
    EXPECT_EQ(grid.colTexts(1), (QStringList{"Wert", "45,00", "5,00"}));
    EXPECT_EQ(grid.cell(7, 1), "") << "outside the grid";

    EXPECT_EQ(grid.model()->rowCount(), 2) << "the title row is the header, not a data row";
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Wert");
    // Model indexes take row before column and start below the title: index(0, 1) is the grid's
    // cell(1, 1).
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "45,00");
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());

    grid.setCell(1, 0, "Betrag");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Betrag");
}

TEST_F(StringGridTest, AddingInsertingAndDeletingRowsMovesTheRowsBelow)
{
    const int added = grid.addRow();
    EXPECT_EQ(added, 3);
    EXPECT_EQ(grid.rowCount(), 4);
    grid.setRowTexts(added, {"Kinderbett", "3,00"});
    // A list shorter than the row leaves the remaining cells empty.
    EXPECT_EQ(grid.rowTexts(3), (QStringList{"Kinderbett", "3,00", ""}));

    grid.insertRow(1);
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"", "", ""}));
    EXPECT_EQ(grid.cell(0, 2), "Endreinigung");

    // After the insertion the rows are title, empty, Endreinigung, Hund, Kinderbett. Deleting row
    // 2 takes out Endreinigung and moves the two below it up by one.
    grid.deleteRow(2);
    EXPECT_EQ(grid.cell(0, 2), "Hund");
    EXPECT_EQ(grid.cell(0, 3), "Kinderbett");
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);

    grid.setRowCount(2);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 2), "");
}

// A list of thousands of rows fills with one change signal; rows beyond the grid are left out.
TEST_F(StringGridTest, ManyRowsAreWrittenAtOnceWithOneChange)
{
    grid.setRowCount(4);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    // Rows 1 to 3 exist, so the fourth list has no place. In the second list the fourth text is
    // beyond the last column and is dropped too.
    grid.setRowsTexts(1, {{"Kinderbett", "3,00"}, {"Hund", "5,00", "pro Tag", "zu viel"}, {"Fahrrad"}, {"außerhalb"}});
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"Kinderbett", "3,00", ""}));
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"Hund", "5,00", "pro Tag"}));
    EXPECT_EQ(grid.rowTexts(3), (QStringList{"Fahrrad", "", ""}));
    EXPECT_EQ(grid.rowTexts(0), (QStringList{"Name", "Wert", "Art"})) << "the title row stays";
    ASSERT_EQ(changes.size(), 1);
    // The single signal spans the whole block written: grid rows 1 to 3 are model rows 0 to 2,
    // over the columns 0 to 2.
    EXPECT_EQ(changes[0][0].toModelIndex(), grid.model()->index(0, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), grid.model()->index(2, 2));
}

TEST_F(StringGridTest, CurrentCellNeverMovesOntoFixedColumns)
{
    grid.setFixedCols(1);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    clickCell(grid, 1, 2);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 2}));
    clickCell(grid, 0, 1);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 2})) << "a fixed column cannot be selected";
    // Left from column 1 would lead onto the fixed column 0, so keys are held back just as clicks
    // are.
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 2}));
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1}));
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1})) << "the title row is not a cell to move to";
    // Cells in a fixed column are drawn in the button colour, although they are ordinary cells in
    // the model.
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), vclColor(clBtnFace));
}

TEST_F(StringGridTest, WithoutFixedRowRowZeroIsAnOrdinaryDataRow)
{
    grid.setFixedRows(0);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    // With no header row, grid and model rows have the same numbers, and the former title text
    // becomes data.
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "Name");
    clickCell(grid, 1, 0);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 0}));
}

TEST_F(StringGridTest, AFormsSelectCellHandlerNarrowsTheCellsThatBecomeCurrent)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setSelectCellHandler([](int col, int) { return col != 2; });
    clickCell(grid, 1, 1);
    // The handler refuses column 2, so this click leaves the current cell where the click before
    // put it.
    clickCell(grid, 2, 2);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1}));
    // An empty handler lifts the restriction, and the same click is now accepted.
    grid.setSelectCellHandler({});
    clickCell(grid, 2, 2);
    EXPECT_EQ(grid.currentCell(), (GridCoord{2, 2}));
}

TEST_F(StringGridTest, EditingInPlaceStoresTheTextAndReportsTheCell)
{
    grid.setEditing(true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy edited(&grid, &StringGrid::cellEdited);

    clickCell(grid, 1, 2);
    QTest::keyClick(&grid, Qt::Key_F2);
    // The editor exists only while a cell is being edited, so it can be looked up only after F2.
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Selects the old text so that the typed one replaces it, whatever the cursor position was.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "7,50");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits after the key

    EXPECT_EQ(grid.cell(1, 2), "7,50");
    ASSERT_EQ(edited.size(), 1);
    // The signal carries column and row in the grid's own counting, not the model's row 1.
    EXPECT_EQ(edited[0], (QVariantList{1, 2}));
}

// The check of a typed cell may read the database, and the view commits the edit from Qt's code:
// a check that fails is told at the commit and the cell keeps its text.
TEST_F(StringGridTest, ACheckThatFailsAtTheCommitIsToldAndTheCellKeepsItsText)
{
    grid.setEditing(true);
    grid.setCell(1, 2, "alt");
    // Throws in place of giving an answer, as a check does whose query fails.
    grid.setEditCheck([](int, int, const QString &) -> std::optional<QString> {
        throw std::runtime_error("Keine Antwort der Datenbank");
    });
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The counter belongs to the whole program and may already have been raised by other tests, so
    // only the difference counts.
    const quint64 toldBefore = CommandEdge::failuresTold();

    clickCell(grid, 1, 2);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "85");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(grid.cell(1, 2), "alt");
    EXPECT_EQ(CommandEdge::failuresTold() - toldBefore, 1u);
}

TEST_F(StringGridTest, EveryKeystrokeReportsTheEditorsTextWhileTheCellKeepsTheOldOne)
{
    grid.setEditing(true);
    grid.setCell(1, 2, "alt");
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QStringList typed;
    QStringList cellMeanwhile;
    // Reads the cell during the signal, which shows that the typed text is not stored before the
    // commit.
    QObject::connect(&grid, &StringGrid::editTextChanged, [&](int col, int row, const QString &text) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 2);
        typed << text;
        cellMeanwhile << grid.cell(col, row);
    });

    clickCell(grid, 1, 2);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "85");
    // Rewriting another cell leaves the open editor, its text and cursor as they are.
    grid.setCell(2, 2, "neu");
    // The cursor position is compared as well, because an editor filled again from the model could
    // show the same text and still disturb the typing.
    EXPECT_EQ(editor->text(), "85");
    EXPECT_EQ(editor->cursorPosition(), 2);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Selecting everything reports nothing, and the first key replaces the selected text in one
    // change, so no empty text appears in between.
    EXPECT_EQ(typed, (QStringList{"8", "85"}));
    EXPECT_EQ(cellMeanwhile, (QStringList{"alt", "alt"}));
    EXPECT_EQ(grid.cell(1, 2), "85");
}

class ValueList : public ::testing::Test {
protected:
    ValueList()
    {
        editor.setTitleCaptions("Schlüssel", "Wert");
        // An entry without an equals sign becomes a key with an empty value. strings() gives it
        // back with the sign added, as \"LEER=\".
        editor.setStrings({"NAME=Haus am See", "BETTEN=4", "LEER"});
        editor.resize(300, 200);
    }

    ValueListEditor editor;
};

TEST_F(ValueList, HoldsKeysAndValuesBelowTheTitleRow)
{
    EXPECT_EQ(editor.colCount(), 2);
    EXPECT_EQ(editor.entryCount(), 3);
    EXPECT_EQ(editor.rowTexts(0), (QStringList{"Schlüssel", "Wert"}));
    EXPECT_EQ(editor.key(2), "BETTEN");
    EXPECT_EQ(editor.value("betten"), "4") << "keys are found without regard to case";
    EXPECT_EQ(editor.value("LEER"), "");
    EXPECT_EQ(editor.value("FEHLT"), "");
    // Row numbers count the title row, so the first entry is in row 1.
    EXPECT_EQ(editor.findRow("name"), std::optional<int>(1));
    EXPECT_EQ(editor.findRow("FEHLT"), std::nullopt);
    EXPECT_EQ(editor.strings(), (QStringList{"NAME=Haus am See", "BETTEN=4", "LEER="}));
}

TEST_F(ValueList, SetValueChangesTheRowOrAppendsOneAndRowsComeAndGo)
{
    // Finds BETTEN despite the different case and changes its value only; the key keeps its stored
    // spelling, as strings() shows further down.
    editor.setValue("Betten", "6");
    editor.setValue("ORT", "Binz");
    EXPECT_EQ(editor.cell(1, 2), "6");
    EXPECT_EQ(editor.rowTexts(4), (QStringList{"ORT", "Binz"}));

    editor.setCurrentCell(1, 2);
    // Without appending, the new entry takes the current row 2 and pushes BETTEN to row 3. The
    // appended LAND then follows NAME, PLZ, BETTEN, LEER and ORT as row 6.
    EXPECT_EQ(editor.insertRow("PLZ", "18609", false), 2);
    EXPECT_EQ(editor.key(3), "BETTEN");
    EXPECT_EQ(editor.insertRow("LAND", "DE", true), 6);

    editor.deleteRow(1);
    EXPECT_EQ(editor.strings(), (QStringList{"PLZ=18609", "BETTEN=6", "LEER=", "ORT=Binz", "LAND=DE"}));
    // Clearing the entries must leave the title row, which is part of the grid but no entry.
    editor.setStrings({});
    EXPECT_EQ(editor.entryCount(), 0);
    EXPECT_EQ(editor.rowTexts(0), (QStringList{"Schlüssel", "Wert"}));
}

TEST_F(ValueList, FixedKeysAreNeitherSelectedNorEditedEditableKeysAre)
{
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Row 0 of the model is the first entry, row 1 in the grid, which is why the clicks below use
    // row 1.
    const QModelIndex keyOfFirstRow = editor.model()->index(0, 0);
    const QModelIndex valueOfFirstRow = editor.model()->index(0, 1);

    keepPicture(pictureOf(editor), QStringLiteral("value-list-editor"));
    EXPECT_FALSE(editor.keysEditable());
    EXPECT_FALSE(editor.model()->flags(keyOfFirstRow) & Qt::ItemIsEditable);
    EXPECT_TRUE(editor.model()->flags(valueOfFirstRow) & Qt::ItemIsEditable);
    clickCell(editor, 0, 1);
    // Only column 0 is ruled out, since the click does not settle which other cell is current.
    EXPECT_NE(editor.col(), 0);

    editor.setKeysEditable(true);
    EXPECT_TRUE(editor.model()->flags(keyOfFirstRow) & Qt::ItemIsEditable);
    clickCell(editor, 0, 1);
    EXPECT_EQ(editor.currentCell(), (GridCoord{0, 1}));
    EXPECT_EQ(editor.strings().front(), "NAME=Haus am See") << "the entries survive the switch";
}

} // namespace

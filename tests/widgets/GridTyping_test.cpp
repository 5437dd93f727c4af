#include "GridInDialog.h"
#include "support/PersonTyping.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString WithBlanks = QStringLiteral("Kind bis 14 Jahre");

// The kinds of grid the program's dialogs hold, each with one text cell to type into.
struct GridKind {
    const char *name;
    std::function<StringGrid *(QWidget *)> make;
    GridCoord cell;
};

StringGrid *checkGrid(QWidget *parent)
{
    auto *grid = new TCheckStringGrid(parent);
    grid->setFields({{"Bezeichnung", FieldType::Unknown}, {"Kurtaxe", FieldType::Boolean}});
    grid->setRowCount(3);
    return grid;
}

StringGrid *valueList(QWidget *parent)
{
    auto *grid = new ValueListEditor(parent);
    grid->setKeysEditable(true);
    grid->setStrings({"Erwachsene=10", "Kinder=5"});
    return grid;
}

StringGrid *stringGrid(QWidget *parent)
{
    auto *grid = new StringGrid(parent);
    grid->setEditing(true);
    return grid;
}

// A dialog around the grid with "Ok" as its default button, as the program's dialogs have.
class GridDialog : public ::testing::TestWithParam<GridKind> {
protected:
    GridDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        grid = GetParam().make(&dialog);
        grid->setObjectName("sg");
        layout->addWidget(grid);
        ok = addOkAndShow(dialog, *layout, true);
        grid->setFocus();
        grid->setCurrentCell(GetParam().cell.col, GetParam().cell.row);
    }

    // Starts the edit as a user does: F2 on an ordinary grid, any key on a check-box grid.
    void type(const QString &text)
    {
        if (!qobject_cast<TCheckStringGrid *>(grid))
            pressAsPerson(Qt::Key_F2);
        typeAsPerson(text);
    }

    QString typedCell() const { return grid->cell(GetParam().cell.col, GetParam().cell.row); }

    ModalDialog dialog;
    StringGrid *grid = nullptr;
    QPushButton *ok = nullptr;
};

TEST_P(GridDialog, BlanksAndEveryOtherCharacterStayInTheCell)
{
    type(WithBlanks + QStringLiteral(" äöü-/.,;:!?()"));
    pressAsPerson(Qt::Key_Return);
    QTest::qWait(10); // an ordinary grid's editor stores after the key
    EXPECT_EQ(typedCell(), WithBlanks + QStringLiteral(" äöü-/.,;:!?()"));
}

TEST_P(GridDialog, EnterInTheEditorStoresTheCellAndLeavesTheDialogOpen)
{
    QSignalSpy clicked(ok, &QPushButton::clicked);
    type(WithBlanks);
    pressAsPerson(Qt::Key_Return);
    QTest::qWait(10);

    EXPECT_EQ(typedCell(), WithBlanks);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the grid keeps the keyboard";

    pressAsPerson(Qt::Key_Return); // outside an editor Enter is the default button's
    QTest::qWait(10);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(GridDialog, OkStoresWhatIsTypedIntoAnOpenEditor)
{
    type(WithBlanks);
    ok->click();
    EXPECT_EQ(typedCell(), WithBlanks);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridDialog,
                         ::testing::Values(GridKind{"CheckGrid", checkGrid, {0, 1}},
                                           GridKind{"ValueList", valueList, {1, 2}},
                                           GridKind{"StringGrid", stringGrid, {2, 3}}),
                         [](const ::testing::TestParamInfo<GridKind> &info) { return std::string(info.param.name); });

} // namespace

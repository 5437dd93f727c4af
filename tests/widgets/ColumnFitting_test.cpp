#include "widgets/ColumnFitting.h"

#include "widgets/StringGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A list of three columns 40 pixels wide, the last stretched over the rest.
std::unique_ptr<QTreeWidget> narrowList()
{
    auto list = std::make_unique<QTreeWidget>();
    list->setHeaderLabels({"Nr", "Kundennummer", "Bemerkung"});
    list->setRootIsDecorated(false);
    for (int column = 0; column < 3; ++column)
        list->setColumnWidth(column, 40);
    list->resize(400, 200);
    return list;
}

// The width the column's rows need, as a list measures it.
int rowsWidth(const QAbstractItemView &list, int column)
{
    return list.sizeHintForColumn(column);
}

int needed(QTreeWidget &list, int column)
{
    return std::max(list.header()->sectionSizeHint(column), rowsWidth(list, column));
}

// A column grows to the wider of its header and its rows' texts, but no further than the cap; a
// column wider than its texts keeps its width.
TEST(ColumnFitting, ColumnsGrowToTheirWidestTextUpToTheCap)
{
    const std::unique_ptr<QTreeWidget> list = narrowList();
    list->setColumnWidth(0, 200);
    new QTreeWidgetItem(list.get(), {"1", "4711", "kurz"});
    new QTreeWidgetItem(list.get(), {"2", QString(200, u'x'), "kurz"});
    const int cap = list->fontMetrics().averageCharWidth() * FittedColumnCharacters;
    ASSERT_GT(needed(*list, 1), cap);

    fitColumnsToTexts(*list);

    EXPECT_EQ(list->columnWidth(0), 200);
    EXPECT_EQ(list->columnWidth(1), cap);
}

// A cell its capped column cuts carries its full text as tool tip; a cell shown whole, in the
// capped column or another, carries none.
TEST(ColumnFitting, ACellTheCapCutsCarriesItsTextAsToolTip)
{
    const std::unique_ptr<QTreeWidget> list = narrowList();
    const QString remark(200, u'x');
    auto *cut = new QTreeWidgetItem(list.get(), {"1", remark, "kurz"});
    auto *whole = new QTreeWidgetItem(list.get(), {"2", "4711", "kurz"});

    fitColumnsToTexts(*list);

    EXPECT_EQ(cut->toolTip(1), remark);
    EXPECT_EQ(whole->toolTip(1), QString());
    EXPECT_EQ(cut->toolTip(0), QString());
}

// Shown, a list whose columns run past its right edge while their texts would fit side by side
// takes the room from the column wider than its texts: every column ends inside the list.
TEST(ColumnFitting, ColumnsPastTheRightEdgeTakeTheRoomOfWiderOnes)
{
    const std::unique_ptr<QTreeWidget> list = narrowList();
    list->setColumnWidth(0, 300);
    new QTreeWidgetItem(list.get(), {"1", "4711", "kurz"});
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));

    fitColumnsToTexts(*list);

    QHeaderView &header = *list->header();
    for (int column = 0; column < 3; ++column) {
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), list->viewport()->width())
            << column;
        EXPECT_GE(header.sectionSize(column), needed(*list, column)) << column;
    }
}

// The cap holds only where the list has no room left: shown in a wide list, a long text's column
// takes the free room right of the columns and shows the text whole.
TEST(ColumnFitting, ACappedColumnTakesTheRoomTheListHasLeft)
{
    const std::unique_ptr<QTreeWidget> list = narrowList();
    const QString guest = QStringLiteral("O'Neil-Schürmann, Jürgen-Maximilian (80 Jahre), Bahnhofstraße 12, "
                                         "26382 Wilhelmshaven");
    new QTreeWidgetItem(list.get(), {"1", guest, "kurz"});
    list->resize(needed(*list, 1) + 200, 200);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    ASSERT_GT(needed(*list, 1), list->fontMetrics().averageCharWidth() * FittedColumnCharacters);

    fitColumnsToTexts(*list);

    EXPECT_GE(list->columnWidth(1), needed(*list, 1));
}

// A list that keeps within its width narrows its widest column until every column ends inside
// it; the cells it cuts carry their text as tool tip.
TEST(ColumnFitting, AListKeptWithinItsWidthNarrowsItsWidestColumn)
{
    const std::unique_ptr<QTreeWidget> list = narrowList();
    const QString path = QStringLiteral("/home/agentur/Vorlagen/Rechnungen/Rechnung mit allen Einzelheiten.odt");
    auto *row = new QTreeWidgetItem(list.get(), {"1", path, "kurz"});
    list->header()->setStretchLastSection(false);
    ListColumnFitting::keepWithinWidth(*list);
    list->resize(300, 200);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));

    fitColumnsToTexts(*list);

    const QHeaderView &header = *list->header();
    for (int column = 0; column < 3; ++column)
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), list->viewport()->width())
            << column;
    EXPECT_EQ(row->toolTip(1), path);
}

// A list without columns, placed by its layout, is widened to its widest entry.
TEST(ColumnFitting, AListWithoutColumnsGrowsToItsWidestEntry)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *list = new QListWidget;
    layout->addWidget(list);
    layout->addStretch();
    list->setMaximumWidth(400);
    list->setMinimumWidth(40);
    window.resize(500, 200);
    for (const char *text : {"Tage", "Abrechnungswert (Brutto)"}) {
        auto *entry = new QListWidgetItem(QString::fromUtf8(text), list);
        entry->setCheckState(Qt::Unchecked);
    }

    fitListToTexts(*list);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(list->model()->index(1, 0)).width());
}

TEST(ColumnFitting, AGridsTitleRowWidensItsColumn)
{
    StringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.setColWidth(0, 30);
    grid.setColWidth(1, 30);
    grid.setRowTexts(0, {"", "Kundennummer"});
    grid.setRowTexts(1, {"", "7"});

    fitColumnsToTexts(grid);

    EXPECT_GE(grid.colWidth(1), grid.horizontalHeader()->sectionSizeHint(1));
}

// Installed, the fitting follows a list as it is shown and filled, until the user drags a
// column's edge; a list that keeps its widths is never fitted.
class ListColumnFittingInstalled : public ::testing::Test {
protected:
    void SetUp() override { ListColumnFitting::install(*qApp); }

    static void showAndSettle(QWidget &list)
    {
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QApplication::processEvents();
    }
};

TEST_F(ListColumnFittingInstalled, FitsAListAsItIsShownAndFilled)
{
    const std::unique_ptr<QTreeWidget> list = narrowList();
    showAndSettle(*list);
    EXPECT_GE(list->columnWidth(1), list->header()->sectionSizeHint(1)) << "the header is whole when shown";

    new QTreeWidgetItem(list.get(), {"1", "O'Neil-Hinrichsen, Jürgen-Alexander", "kurz"});
    QApplication::processEvents();
    EXPECT_GE(list->columnWidth(1), rowsWidth(*list, 1)) << "the row is whole once filled";
}

TEST_F(ListColumnFittingInstalled, KeepsTheWidthsTheUserSetsAndThoseAListKeeps)
{
    const std::unique_ptr<QTreeWidget> dragged = narrowList();
    showAndSettle(*dragged);
    const QPoint edge(dragged->columnWidth(0) - 1, dragged->header()->height() / 2);
    QWidget *titles = dragged->header()->viewport();
    QTest::mousePress(titles, Qt::LeftButton, {}, edge);
    QTest::mouseMove(titles, edge + QPoint(30, 0));
    QTest::mouseRelease(titles, Qt::LeftButton, {}, edge + QPoint(30, 0));
    dragged->setColumnWidth(1, 45);
    const int userWidth = dragged->columnWidth(1);

    const std::unique_ptr<QTreeWidget> kept = narrowList();
    ListColumnFitting::keepColumnWidths(*kept);
    showAndSettle(*kept);

    for (QTreeWidget *list : {dragged.get(), kept.get()})
        new QTreeWidgetItem(list, {"1", "O'Neil-Hinrichsen, Jürgen-Alexander", "kurz"});
    QApplication::processEvents();
    EXPECT_EQ(dragged->columnWidth(1), userWidth);
    EXPECT_EQ(kept->columnWidth(1), 40);
}

} // namespace

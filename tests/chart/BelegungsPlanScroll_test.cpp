/*
 * Checks how the chart model keeps selection outlines, dates and rows together while it scrolls. A
 * bench paints the model once so that its geometry exists, a test places outlines by column and
 * row, then scrolls by days, by rows or through the auto-scroller and compares pixels. Scrolling
 * shifts outlines at once, but the date and object lists are filled by painting, so tests that
 * read those lists after a scroll paint again first.
 */
#include "ChartFakes.h"

#include <gtest/gtest.h>

namespace {

// 20-pixel cells at 1200 x 800: cells from x = 150 and y = 80.
constexpr int CellsLeft = 150;
constexpr int CellsTop = 80;

int cellLeft(int column)
{
    // Column 3 starts at 150 + 3 * 20 = 210.
    return CellsLeft + column * 20;
}

int cellTop(int row)
{
    return CellsTop + row * 20;
}

// A chart with one selection record over columns first to last (inclusive) of a row.
struct SelectionBench : ChartBench {
    // Painting first gives the model its columns and rows: (1200 - 150) / 20 = 52 columns, so the
    // last one is 51.
    SelectionBench() : ChartBench(FakeApps::sized({50})) { paint(1200, 800); }

    // Returns the record inside the model's own list, so a test that keeps the reference sees
    // later scrolls change it. Tests that add a second record read both by index instead.
    sBorderRect_t &select(int first, int last, int row)
    {
        sBorderRect_t record;
        // Right and bottom are the start of the next cell: columns 2 to 5 of row 1 give left 190,
        // top 100, right 270, bottom 120.
        record.rect = {cellLeft(first), cellTop(row), cellLeft(last + 1), cellTop(row + 1)};
        model.state().borderRects.push_back(record);
        // The corner points are derived from the outline, so they must be computed before a test
        // reads them.
        model.reCalcActiveRect();
        return model.state().borderRects.back();
    }
};

TEST(BelegungsPlanScroll, ReCalcActiveRectBuildsThePolygonFromTheOutline)
{
    SelectionBench bench;
    const sBorderRect_t &record = bench.select(2, 5, 1);
    // The corners run bottom left, bottom right, top right, top left. The bottom edge ends one
    // cell short of the right side (270 - 20 = 250) and the top edge starts one cell after the
    // left side (190 + 20 = 210), which makes a slanted shape.
    EXPECT_EQ(record.points[0], QPoint(190, 120));
    EXPECT_EQ(record.points[1], QPoint(250, 120));
    EXPECT_EQ(record.points[2], QPoint(270, 100));
    EXPECT_EQ(record.points[3], QPoint(210, 100));
}

// A work date moved by some days and the pixels an outline must shift: 5 days on moves it 5 * 20 =
// 100 pixels to the left, 3 days back moves it 60 to the right.
struct WorkDateCase {
    int days;
    int shift;
};

class BelegungsPlanWorkDate : public testing::TestWithParam<WorkDateCase> {};

TEST_P(BelegungsPlanWorkDate, OutlinesStayOnTheirDates)
{
    const WorkDateCase &c = GetParam();
    SelectionBench bench;
    bench.select(10, 12, 3);
    const int64_t date = bench.model.workDate() + c.days * SecondsPerDay;
    bench.model.setWorkDate(date);
    const sBorderRect_t &record = bench.model.state().borderRects.front();
    EXPECT_EQ(record.rect.Left, cellLeft(10) + c.shift);
    EXPECT_EQ(record.rect.Right, cellLeft(13) + c.shift);
    EXPECT_EQ(record.points[0].x(), cellLeft(10) + c.shift);
    EXPECT_EQ(bench.model.workDate(), date);
    // A full redraw is requested even when the date is set to the same day.
    EXPECT_TRUE(bench.model.redrawFull());
}

INSTANTIATE_TEST_SUITE_P(Days, BelegungsPlanWorkDate,
                         testing::Values(WorkDateCase{5, -100}, WorkDateCase{-3, 60}, WorkDateCase{0, 0}));

TEST(BelegungsPlanScroll, ScrollYMovesEveryOutlineUpByRows)
{
    SelectionBench bench;
    bench.select(10, 12, 5);
    bench.select(1, 1, 8);
    bench.model.ScrollY(2);
    // Row 5 less 2 is row 3. The second outline's bottom was the top of row 9 and is now the top
    // of row 7, and its lower corner points go with it.
    EXPECT_EQ(bench.model.state().borderRects[0].rect.Top, cellTop(3));
    EXPECT_EQ(bench.model.state().borderRects[1].rect.Bottom, cellTop(7));
    EXPECT_EQ(bench.model.state().borderRects[1].points[0].y(), cellTop(7));
}

TEST(BelegungsPlanScroll, ScrollXMovesFreeOutlinesWithTheirDaysAndMarksTheMonth)
{
    SelectionBench bench;
    bench.select(10, 12, 5);
    const int64_t before = bench.model.workDate();
    bench.model.ScrollX(-2);
    EXPECT_EQ(bench.model.workDate(), before - 2 * SecondsPerDay);
    // Going back two days brings two earlier columns in at the left, so the same dates now stand
    // two columns further right.
    EXPECT_EQ(bench.model.state().borderRects[0].rect.Left, cellLeft(12));
    EXPECT_EQ(bench.host.monthUpdates.size(), 1u);
}

// Activating a booking by its id discards both outlines and any drag in progress. What remains is
// a single record without a position, marked as not yet placed, and the active index is set back
// from 1 to point at it.
TEST(BelegungsPlanScroll, SetActiveRectLeavesOneMarkOnlyRecord)
{
    SelectionBench bench;
    bench.select(10, 12, 5);
    bench.select(1, 1, 8);
    bench.model.state().activeRectIndex = 1;
    bench.model.state().newRangeDrag = true;
    bench.model.state().dragStartCell = {3, 3};
    bench.model.setActiveRect(12);
    const ChartInteractionState &state = bench.model.state();
    ASSERT_EQ(state.borderRects.size(), 1u);
    EXPECT_EQ(state.borderRects[0].markOnly, 1);
    EXPECT_EQ(state.borderRects[0].rect, (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(state.borderRects[0].placed, 0);
    EXPECT_EQ(state.activeRectIndex, 0);
    EXPECT_EQ(state.activeBookingId, 12);
    EXPECT_FALSE(state.newRangeDrag);
    EXPECT_FALSE(state.dragStartCell.isSet());
    EXPECT_FALSE(bench.model.redrawFull()) << "only the overlays are drawn again";
}

// The pointer rests on the last column while a new range is drawn: every tick shows one day
// more, the range's start keeps its date and its end stays under the pointer.
TEST(BelegungsPlanScroll, AutoScrollOnTheLastColumnKeepsTheStartOnItsDate)
{
    SelectionBench bench;
    bench.model.state().newRangeDrag = true;
    bench.model.state().activeBookingId = -8;
    // The range covers columns 40 to 51, so its right side is at column 52, or x = 1190.
    bench.select(40, 51, 3);
    // Read as a value before scrolling, because painting refills the date list.
    const int64_t startDate = *bench.model.dates().getItem(40);
    const int64_t before = bench.model.workDate();
    for (int tick = 0; tick < 10; ++tick) {
        bench.model.AutoScroller(cellLeft(51) + 5, cellTop(3) + 5);
        // Each tick is followed by a paint, as on screen, so the final date lookup sees the
        // scrolled days.
        bench.paint(1200, 800);
    }
    const sBorderRect_t &record = bench.model.state().borderRects.front();
    EXPECT_EQ(bench.model.workDate(), before + 10 * SecondsPerDay);
    // Ten ticks of one day move the start from column 40 to 30, while the far corner keeps its x
    // of 1190. The range has grown by ten days.
    ASSERT_EQ(record.rect.Left, cellLeft(30));
    EXPECT_EQ(*bench.model.dates().getItem(30), startDate);
    EXPECT_EQ(record.points[0].x(), cellLeft(30));
    EXPECT_EQ(record.points[2].x(), cellLeft(52)) << "the end stays under the pointer";
}

TEST(BelegungsPlanScroll, AutoScrollOnTheFirstColumnGoesBackAndOutsideTheCellsNowhere)
{
    SelectionBench bench;
    bench.model.state().searching = true;
    bench.model.state().searchStartColumn = 4;
    const int64_t before = bench.model.workDate();
    // Just inside the first column, which scrolls one day back. The column where the search began
    // moves from 4 to 5 to stay on its date.
    bench.model.AutoScroller(cellLeft(0) + 1, cellTop(0) + 1);
    EXPECT_EQ(bench.model.workDate(), before - SecondsPerDay);
    EXPECT_EQ(bench.model.state().searchStartColumn, 5);
    // This point lies in neither the day columns nor the rows, so the date must not change again.
    bench.model.AutoScroller(10, 10);
    EXPECT_EQ(bench.model.workDate(), before - SecondsPerDay);
}

// A new range that meets another booking while scrolling: its end moves with the days.
TEST(BelegungsPlanScroll, BlockedNewRangeMovesItsEndWithTheDays)
{
    SelectionBench bench;
    bench.interaction.collisionFree = false;
    bench.model.state().newRangeDrag = true;
    sBorderRect_t &record = bench.select(40, 45, 3);
    bench.model.ScrollX(1);
    // With the range blocked, only the two right-hand corners move, from columns 45 and 46 to 44
    // and 45. The start corner stays at column 40 although the days beneath it moved.
    EXPECT_EQ(record.points[1].x(), cellLeft(44));
    EXPECT_EQ(record.points[2].x(), cellLeft(45));
    EXPECT_EQ(record.points[0].x(), cellLeft(40));
}

// A moved booking whose range is blocked takes its remaining steps on one side first.
TEST(BelegungsPlanScroll, BlockedMovedBookingStepsOneSide)
{
    SelectionBench bench;
    bench.interaction.moveFree = false;
    bench.model.state().activeBookingId = 3;
    sBorderRect_t &record = bench.select(10, 14, 3);
    record.stepCount = 2;
    record.stepAtEnd = 1;
    bench.model.ScrollX(1);
    // One scrolled day uses up one step. Because the step is taken at the end, only the right-hand
    // corners move, from 14 and 15 to 13 and 14.
    EXPECT_EQ(record.stepCount, 1);
    EXPECT_EQ(record.points[1].x(), cellLeft(13));
    EXPECT_EQ(record.points[2].x(), cellLeft(14));
    EXPECT_EQ(record.points[0].x(), cellLeft(10));
    ASSERT_FALSE(bench.interaction.checkedMoves.empty());
    // The last range submitted for checking equals the outline as it stands after the scroll.
    EXPECT_EQ(bench.interaction.checkedMoves.back(), record.rect);

    record.stepCount = 0;
    bench.model.ScrollX(1);
    EXPECT_EQ(record.points[0].x(), cellLeft(9)) << "no steps left: the whole polygon moves";
}

TEST(BelegungsPlanScroll, ResizeAgainstABookingMovesTheDraggedEnd)
{
    SelectionBench bench;
    bench.interaction.moveFree = false;
    bench.model.state().resizing = true;
    bench.model.state().resizeDeparture = true;
    // The cell last dragged over is the departure column, and it has to follow the scroll along
    // with the dragged edge.
    bench.model.state().lastDragCell.column = 14;
    sBorderRect_t &record = bench.select(10, 14, 3);
    bench.model.ScrollX(1);
    // The right side goes from column 15 to 14 and the left side stays, so the outline loses one
    // day at its end.
    EXPECT_EQ(record.rect.Right, cellLeft(14));
    EXPECT_EQ(record.rect.Left, cellLeft(10));
    EXPECT_EQ(bench.model.state().lastDragCell.column, 13);

    bench.interaction.moveFree = true;
    bench.model.ScrollX(1);
    EXPECT_EQ(record.rect.Right, cellLeft(14)) << "a free range leaves the record alone";
}

TEST(BelegungsPlanScroll, ScrollingWithoutRecordsIsHarmless)
{
    SelectionBench bench;
    for (bool resizing : {true, false}) {
        bench.model.state().resizing = resizing;
        bench.model.state().newRangeDrag = !resizing;
        // The index points past the end of an empty list. Scrolling must cope with that both while
        // resizing and while drawing a new range.
        bench.model.state().activeRectIndex = 2;
        bench.model.ScrollX(1);
        bench.model.AutoScroller(cellLeft(51) + 1, cellTop(0) + 1);
    }
    EXPECT_TRUE(bench.model.state().borderRects.empty());
}

TEST(BelegungsPlanScroll, CrossingNewYearRefillsHolidaysAndTheYearCaption)
{
    ChartBench bench(FakeApps::sized({5}), 1, civilAt(2026, 12, 30, 12));
    bench.paint(1200, 800);
    // Holidays are looked up by day of the year, counted from 1: 31 + 28 + 26 = 85.
    EXPECT_EQ(bench.model.holidays().getHolidayName(85), "") << "26 March 2026";
    bench.model.ScrollX(1);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.host.yearCaption, "");
    // The first step reached 31 December, this one 1 January 2027. Only a change of year replaces
    // the holidays and the caption.
    bench.model.ScrollX(1);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.host.yearCaption, "2027");
    EXPECT_EQ(bench.model.holidays().getHolidayName(85), "Karfreitag") << "26 March 2027";
    // The stored date keeps its time of day: 30 December at noon plus two days.
    EXPECT_EQ(bench.model.holidayYearDate(), civilAt(2027, 1, 1, 12));
    bench.model.ScrollX(-1);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.host.yearCaption, "2026");
}

TEST(BelegungsPlanScroll, ChoosingAGroupReturnsToTheFirstRow)
{
    ChartBench bench(FakeApps::sized({50, 40, 3}));
    bench.paint(1200, 800);
    // The first group is scrolled down to row 6 so that the return to row 0 is visible.
    bench.model.scrollBarMoved(6);
    EXPECT_EQ(bench.model.appStart(), 6);
    bench.model.OnComboChange(1);
    EXPECT_EQ(bench.model.appStart(), 0);
    EXPECT_EQ(bench.model.scrollBar().position, 0);
    EXPECT_EQ(bench.settings.appGroup, 1);
    // The object names are read from the list that painting fills, so the new group shows up only
    // after a paint.
    bench.paint(1200, 800);
    EXPECT_EQ(*bench.model.appartements().getItem(0), "G1-Objekt 1");
}

TEST(BelegungsPlanScroll, TheScrollBarMovesTheRowsAndTheirOutlines)
{
    SelectionBench bench;
    bench.select(3, 4, 10);
    bench.model.scrollBarMoved(4);
    EXPECT_EQ(bench.model.appStart(), 4);
    EXPECT_EQ(bench.model.state().borderRects[0].rect.Top, cellTop(6));
    bench.paint(1200, 800);
    // Object names count from 1, so a first row of 4 shows object 5.
    EXPECT_EQ(*bench.model.appartements().getItem(0), "Objekt 5");
}

} // namespace

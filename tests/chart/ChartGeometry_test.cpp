/*
 * Checks the chart's layout arithmetic and its hit testing without a window or a model, as
 * ChartGeometry needs just a cell size and a picture size. One table feeds window sizes through
 * cellSizeFor into the layout getters, the other asks resolveCoordBlockType about points on both
 * sides of the zone borders. The expected numbers are written out by hand, so a changed rounding
 * or border shows as a failed row.
 */
#include "chart/ChartGeometry.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    int bplanHeight;
    int width;
    int height;
    int cell;
    int nameWidth;
    // Month and year, week, day, from the top; in these cases the day row is two cells high and
    // the others one.
    int headerRows[3];
    int columns;
    int rows;
};

class ChartLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ChartLayout, NameColumnHeadersAndCellCounts)
{
    const LayoutCase &c = GetParam();
    const ChartGeometry layout(ChartGeometry::cellSizeFor(c.bplanHeight), c.width, c.height);
    EXPECT_EQ(layout.cellSize(), c.cell);
    EXPECT_EQ(layout.getAppNameWidth(), c.nameWidth);
    EXPECT_EQ(layout.getMonthYearHeaderHeight(), c.headerRows[0]);
    EXPECT_EQ(layout.getWeekHeaderHeight(), c.headerRows[1]);
    EXPECT_EQ(layout.getDayHeaderHeight(), c.headerRows[2]);
    EXPECT_EQ(layout.getFullHeaderHeight(), c.headerRows[0] + c.headerRows[1] + c.headerRows[2]);
    // Not clamped: at a height of 50 with 80 pixels of headers this expects -30, while rowsThatFit
    // must still give 0.
    EXPECT_EQ(layout.getAppNameHeight(), c.height - layout.getFullHeaderHeight());
    EXPECT_EQ(layout.columnsThatFit(), c.columns);
    EXPECT_EQ(layout.rowsThatFit(), c.rows);
}

// Partial cells don't count: (1200 - 150) / 20 = 52.5 gives 52 columns. The name widths fit an
// eighth of the window, rounded down, but at least 150: 2058 gives 257 and 100 gives 150. Settings
// 3 and -1 expect the same 20-pixel cells as setting 1.
INSTANTIATE_TEST_SUITE_P(Sizes, ChartLayout,
                         testing::Values(LayoutCase{1, 1200, 800, 20, 150, {20, 20, 40}, 52, 36},
                                         LayoutCase{1, 1600, 800, 20, 200, {20, 20, 40}, 70, 36},
                                         LayoutCase{0, 1200, 800, 15, 150, {15, 15, 30}, 70, 49},
                                         LayoutCase{2, 1200, 800, 25, 150, {25, 25, 50}, 42, 28},
                                         LayoutCase{3, 1200, 800, 20, 150, {20, 20, 40}, 52, 36},
                                         LayoutCase{-1, 1200, 800, 20, 150, {20, 20, 40}, 52, 36},
                                         LayoutCase{1, 2058, 4080, 20, 257, {20, 20, 40}, 90, 200},
                                         // Narrower than the names or lower than the headers: no cells.
                                         LayoutCase{1, 100, 800, 20, 150, {20, 20, 40}, 0, 36},
                                         LayoutCase{1, 1200, 50, 20, 150, {20, 20, 40}, 52, 0},
                                         LayoutCase{1, 0, 0, 20, 150, {20, 20, 40}, 0, 0}));

struct ZoneCase {
    int x;
    int y;
    ChartGeometry::Zone zone;
};

class ChartZones : public testing::TestWithParam<ZoneCase> {};

// 1200 x 800 with 20-pixel cells: names 150 wide, headers 20, 20 and 40 high (F = 80).
TEST_P(ChartZones, FirstMatchingTestGivesTheZone)
{
    const ZoneCase &c = GetParam();
    EXPECT_EQ(ChartGeometry(20, 1200, 800).resolveCoordBlockType(c.x, c.y), c.zone) << c.x << "," << c.y;
}

// The header rows include their lower line, so y = 20 is still MonthYear and 21 is Week. The
// column x = 150 belongs to the headers down to y = 80 and to the names below it. The window's
// width and height themselves already lie outside.
INSTANTIATE_TEST_SUITE_P(
    Points, ChartZones,
    testing::Values(ZoneCase{0, 0, ChartGeometry::Outside}, // the corner starts at y = 1
                    ZoneCase{149, 0, ChartGeometry::Outside}, ZoneCase{0, 1, ChartGeometry::Corner},
                    ZoneCase{149, 79, ChartGeometry::Corner}, ZoneCase{150, 0, ChartGeometry::MonthYear},
                    ZoneCase{1199, 20, ChartGeometry::MonthYear}, ZoneCase{150, 21, ChartGeometry::Week},
                    ZoneCase{1199, 40, ChartGeometry::Week}, ZoneCase{150, 41, ChartGeometry::Day},
                    ZoneCase{150, 80, ChartGeometry::Day}, // the line y = F right of the names
                    ZoneCase{149, 80, ChartGeometry::Outside}, ZoneCase{0, 81, ChartGeometry::Names},
                    ZoneCase{150, 81, ChartGeometry::Names}, // x = N below the headers
                    ZoneCase{150, 799, ChartGeometry::Names}, ZoneCase{151, 81, ChartGeometry::Cells},
                    ZoneCase{1199, 799, ChartGeometry::Cells}, ZoneCase{1200, 100, ChartGeometry::Outside},
                    ZoneCase{500, 800, ChartGeometry::Outside}, ZoneCase{-1, 100, ChartGeometry::Outside},
                    ZoneCase{500, -1, ChartGeometry::Outside}));

} // namespace

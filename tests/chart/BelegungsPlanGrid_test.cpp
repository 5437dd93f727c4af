/*
 * Checks the occupancy chart's model without a window. ChartBench joins fake rental objects,
 * settings, model and renderer, and its paint() with a width and height stands for one repaint of
 * the chart. A paint with a full redraw pending builds the table of cells, dates and visible
 * objects, and the questions about pixels, days and names are answered from that state. Changes
 * such as scrolling, another group or another work date therefore show only after the next paint,
 * which is why the tests alternate between setting and painting.
 */
#include "ChartFakes.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The cell whose rectangle contains the point, by scanning columns and then rows.
const Grid_t *scanForCell(const BelegungsPlanModel &model, int x, int y)
{
    // The slow but obvious reference for the model's hit test. The result points into the model's
    // own table, so it can be compared by address, and it must not be kept across a full redraw.
    for (const std::vector<Grid_t> &column : model.grid()) {
        for (const Grid_t &cell : column) {
            if (cell.rect.contains(x, y))
                return &cell;
        }
    }
    return nullptr;
}

TEST(BelegungsPlanGrid, CellsTileTheAreaRightOfTheNamesAndBelowTheHeaders)
{
    ChartBench bench(FakeApps::sized({50}));
    bench.paint(1200, 800);
    const BelegungsPlanModel &model = bench.model;
    // The names take 150 pixels on the left and the headers 80 at the top. With cells of 20 that
    // leaves (1200 - 150) / 20 = 52 whole columns, the half one being dropped, and (800 - 80) / 20
    // = 36 rows.
    ASSERT_EQ(model.columnCount(), 52);
    ASSERT_EQ(model.rowCount(), 36);
    // The table is indexed by column first and then by row, so this is the fourth day of the fifth
    // object.
    const Grid_t &cell = model.grid()[3][4];
    EXPECT_EQ(cell.rect, (TRect{150 + 60, 80 + 80, 150 + 80, 80 + 100}));
    EXPECT_EQ(cell.column, 3);
    EXPECT_EQ(cell.row, 4);
    EXPECT_EQ(cell.kind, 0);
    // With no bookings loaded a new cell has neither picture nor booking id.
    EXPECT_EQ(cell.firstImage, CellImage::NoImage);
    EXPECT_EQ(cell.secondBookingId, -1);
    EXPECT_EQ(model.dates().getCount(), 52);
    EXPECT_EQ(*model.appartements().getItem(0), "Objekt 1");
}

TEST(BelegungsPlanGrid, HitTestingAtEveryCellEdgeAgreesWithAScanOfAllCells)
{
    ChartBench bench(FakeApps::sized({50}));
    bench.paint(1200, 800);
    BelegungsPlanModel &model = bench.model;
    // Holds the outer borders of the picture; the loops below add every cell edge with the pixel
    // before and after it, where an error of one pixel would appear. The sets drop the values that
    // occur twice.
    std::set<int> xs{-1, 0, 1199, 1200, 1201};
    std::set<int> ys{-1, 0, 799, 800, 801};
    for (int c = 0; c <= model.columnCount(); ++c) {
        const int left = 150 + c * 20;
        xs.insert({left - 1, left, left + 1});
    }
    for (int r = 0; r <= model.rowCount(); ++r) {
        const int top = 80 + r * 20;
        ys.insert({top - 1, top, top + 1});
    }
    for (int x : xs) {
        for (int y : ys) {
            const Grid_t *expected = scanForCell(model, x, y);
            ASSERT_EQ(model.resolveGridRectByRect(x, y), expected) << x << "," << y;
            Grid_t record;
            // 255 marks the record as untouched. On a miss the three-argument form must leave the
            // caller's record as it was, and on a hit it must copy the entire cell.
            record.kind = 255;
            model.resolveGridRectByRect(x, y, record);
            if (expected)
                EXPECT_EQ(record, *expected);
            else
                EXPECT_EQ(record.kind, 255);
        }
    }
    // The last column's right edge belongs to no cell.
    EXPECT_EQ(model.resolveGridRectByRect(150 + 52 * 20, 100), nullptr);
}

// The maximum is compared only when the scroll bar is on, so its value in the other cases has no
// effect.
struct RowCase {
    int groupSize;
    int rows;
    bool scrollBarOn;
    int maximum;
};

class BelegungsPlanRows : public testing::TestWithParam<RowCase> {};

TEST_P(BelegungsPlanRows, TheGroupCapsTheRowsElseTheSurplusIsTheScrollRange)
{
    const RowCase &c = GetParam();
    ChartBench bench(FakeApps::sized({c.groupSize}));
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.rowCount(), c.rows);
    EXPECT_EQ(bench.model.appartements().getCount(), c.rows);
    EXPECT_EQ(bench.model.scrollBar().enabled, c.scrollBarOn);
    // The range is the number of objects that do not fit: 50 - 36 = 14. A large step is one row
    // less than the view, here 35, so one object stays visible.
    if (c.scrollBarOn) {
        EXPECT_EQ(bench.model.scrollBar().maximum, c.maximum);
        EXPECT_EQ(bench.model.scrollBar().largeChange, c.rows - 1);
    }
}

// 36 and 37 are the two sides of the limit: the first fills the view exactly and needs no scroll
// bar, the second is one too many.
INSTANTIATE_TEST_SUITE_P(Groups, BelegungsPlanRows,
                         testing::Values(RowCase{10, 10, false, 0}, RowCase{36, 36, false, 0}, RowCase{37, 36, true, 1},
                                         RowCase{50, 36, true, 14}));

TEST(BelegungsPlanGrid, TooNarrowOrTooLowGivesNoCellsButNamesAndHeaders)
{
    ChartBench bench(FakeApps::sized({50}));
    // 100 pixels are less than the 150 of the name column, so no day fits, while the rows are
    // still counted. At y = 100 the name is that of row (100 - 80) / 20 = 1, the second object.
    bench.paint(100, 800);
    EXPECT_EQ(bench.model.columnCount(), 0);
    EXPECT_EQ(bench.model.rowCount(), 36);
    EXPECT_TRUE(bench.model.grid().empty());
    EXPECT_EQ(bench.model.resolveGridRectByRect(120, 100), nullptr);
    EXPECT_EQ(bench.model.resolveAppNameByYCoord(100), "Objekt 2");

    bench.model.setRedrawFull(true);
    // The other way round: 50 pixels do not even cover the headers. The 52 days remain, but there
    // is no row, and the name is answered with the text "-1".
    bench.paint(1200, 50);
    EXPECT_EQ(bench.model.columnCount(), 52);
    EXPECT_EQ(bench.model.rowCount(), 0);
    EXPECT_EQ(bench.model.resolveGridRectByRect(300, 45), nullptr);
    EXPECT_EQ(bench.model.resolveAppNameByYCoord(45), "-1");
}

// The work date is given at noon and the day at midnight, so that column numbers must follow the
// calendar day and not whole spans of 24 hours.
struct DayCase {
    int64_t workDate;
    int64_t midnight; // of the column's day
    int column;
};

class BelegungsPlanDays : public testing::TestWithParam<DayCase> {};

// Civil seconds know no daylight saving: the day of the change has its midnight like any other.
TEST_P(BelegungsPlanDays, MidnightOfAVisibleDayGivesItsColumnAnHourLaterNone)
{
    // resolveXIdxByUnixTime accepts only the exact midnight of a visible day. resolveXIdxByDate
    // takes any time within the day, here three in the afternoon.
    const DayCase &c = GetParam();
    ChartBench bench(FakeApps::sized({5}), 1, c.workDate);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.resolveXIdxByUnixTime(c.midnight), c.column);
    EXPECT_EQ(bench.model.resolveXIdxByUnixTime(c.midnight + 3600), -1);
    EXPECT_EQ(bench.model.resolveXIdxByDate(c.midnight + 15 * 3600), c.column);
}

// 1774742400 is midnight of 29.03.2026, two columns after the work date of 27.03. The October
// cases take the day of the change itself and the day after it, where a shift of one hour would
// first be noticed.
INSTANTIATE_TEST_SUITE_P(AroundDaylightSaving, BelegungsPlanDays,
                         testing::Values(DayCase{civilAt(2026, 3, 27, 12), 1774742400, 2},
                                         DayCase{civilAt(2026, 3, 27, 12), civilAt(2026, 3, 27), 0},
                                         DayCase{civilAt(2026, 10, 23, 12), civilAt(2026, 10, 25), 2},
                                         DayCase{civilAt(2026, 10, 23, 12), civilAt(2026, 10, 26), 3}));

TEST(BelegungsPlanGrid, DatesOutsideTheColumnsAndDaysOfTheWeek)
{
    ChartBench bench(FakeApps::sized({5}));
    bench.paint(1200, 800);
    const BelegungsPlanModel &model = bench.model;
    EXPECT_EQ(*model.dates().getItem(1), civilAt(2026, 3, 28, 12)); // the time of day is kept
    EXPECT_EQ(model.dates().getItem(52), nullptr);
    // The bench starts on 27.03.2026, so the day before has no column. The 52 columns end 51 days
    // later, on 17.05., and the 18th is outside again.
    EXPECT_EQ(model.resolveXIdxByUnixTime(civilAt(2026, 3, 26)), -1);
    EXPECT_EQ(model.resolveXIdxByDate(civilAt(2026, 5, 17)), 51);
    EXPECT_EQ(model.resolveXIdxByDate(civilAt(2026, 5, 18)), -1);
    // Days are numbered from 1 for Sunday to 7 for Saturday; 0 means that the column does not
    // exist.
    EXPECT_EQ(model.resolveDay(0), 6); // Friday
    EXPECT_EQ(model.resolveDay(1), 7); // Saturday
    EXPECT_EQ(model.resolveDay(2), 1); // Sunday
    EXPECT_EQ(model.resolveDay(52), 0);
}

TEST(BelegungsPlanGrid, RentalObjectsByNameAndByPixel)
{
    ChartBench bench(FakeApps({{"Alpha", "Beta", "Gamma"}, {"Gamma", "Beta"}}));
    bench.settings.appGroup = 1;
    bench.model.OnComboChange(1);
    bench.paint(1200, 800);
    const BelegungsPlanModel &model = bench.model;
    // This lookup is case-sensitive, while the one from the object list below finds "gamma". That
    // one also tells two misses apart: -2 for "Alpha", which exists but not in the shown group,
    // and -1 for "Delta", which is in no group.
    EXPECT_EQ(model.resolveYIdxByAppName("Beta"), 1);
    EXPECT_EQ(model.resolveYIdxByAppName("beta"), -1);
    EXPECT_EQ(model.resolveYIdxFromAppListByAppName("gamma"), 0);
    EXPECT_EQ(model.resolveYIdxFromAppListByAppName("Alpha"), -2);
    EXPECT_EQ(model.resolveYIdxFromAppListByAppName("Delta"), -1);
    // (61 - 80) / 20 is -19 / 20, which integer division makes 0. The 19 pixels above the first
    // row therefore still give the first object. At y = 120 the row is 2, past the group's two
    // objects.
    EXPECT_EQ(model.resolveAppNameByYCoord(80 - 19), "Gamma"); // truncation toward zero
    EXPECT_EQ(model.resolveAppNameByYCoord(80 + 20), "Beta");
    EXPECT_EQ(model.resolveAppNameByYCoord(80 + 40), "-1");
}

// A null cell is a permitted argument and is no booking, as is a cell without a picture. Index 5
// lies past the booking kinds.
TEST(BelegungsPlanGrid, BookingKindOfACell)
{
    Grid_t cell;
    EXPECT_FALSE(BelegungsPlanModel::isBookingType(nullptr));
    EXPECT_FALSE(BelegungsPlanModel::isBookingType(&cell));
    cell.firstImage = CellImage::Cancellation;
    EXPECT_TRUE(BelegungsPlanModel::isBookingType(&cell));
    cell.firstImage = 5;
    EXPECT_FALSE(BelegungsPlanModel::isBookingType(&cell));
}

// Until the first paint there are no measures to compare with, so a point counts as outside even
// where cells will be later.
TEST(BelegungsPlanGrid, NoZoneBeforeThePictureExists)
{
    ChartBench bench(FakeApps::sized({5}));
    EXPECT_EQ(bench.model.resolveCoordBlockType(500, 500), ChartGeometry::Outside);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.resolveCoordBlockType(500, 500), ChartGeometry::Cells);
}

// The drag's start cell is held by place: a full redraw replaces the table, and the place
// finds the new cell (or none when the table shrank).
TEST(BelegungsPlanGrid, DragStartCellSurvivesAFullRedraw)
{
    ChartBench bench(FakeApps::sized({50}));
    bench.paint(1200, 800);
    // Column 40 and row 30, stored as numbers and not as a pointer into the table.
    bench.model.state().dragStartCell = {40, 30};
    bench.model.ScrollX(1);
    bench.paint(1200, 800);
    const Grid_t *start = bench.model.cell(bench.model.state().dragStartCell);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->column, 40);
    EXPECT_EQ(start->row, 30);
    bench.model.setRedrawFull(true);
    // The smaller picture has (600 - 150) / 20 = 22 columns and (400 - 80) / 20 = 16 rows, so the
    // stored place lies outside and must give null, not an access past the table.
    bench.paint(600, 400);
    EXPECT_EQ(bench.model.cell(bench.model.state().dragStartCell), nullptr);
}

TEST(BelegungsPlanGrid, GroupsRebuiltWithoutTheShownOneGiveGroupZero)
{
    ChartBench bench(FakeApps::sized({20, 5, 3}));
    bench.model.OnComboChange(2);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.rowCount(), 3);
    // Drops the group on display while the model still holds its index 2. The next full redraw has
    // to notice this before it reads the group's objects.
    bench.apps.groups.resize(1);
    bench.model.setRedrawFull(true);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.appGroup(), 0);
    EXPECT_EQ(bench.model.rowCount(), 20);
    EXPECT_EQ(*bench.model.appartements().getItem(0), "Objekt 1");
}

TEST(BelegungsPlanGrid, AnAppGroupSettingBeyondTheGroupsGivesGroupZero)
{
    // Three groups have the indexes 0 to 2, so 3 is the first one too high. The model is built
    // directly, without a paint, since the constructor itself must correct the setting.
    for (int stored : {3, 7, -1}) {
        FakeApps apps = FakeApps::sized({20, 5, 3});
        WorkstationSettings settings;
        settings.appGroup = stored;
        ManualClock clock;
        BelegungsPlanModel model(settings, apps, nullptr, clock);
        EXPECT_EQ(model.appGroup(), 0) << stored;
    }
    FakeApps apps = FakeApps::sized({20, 5, 3});
    WorkstationSettings settings;
    settings.appGroup = 2;
    ManualClock clock;
    EXPECT_EQ(BelegungsPlanModel(settings, apps, nullptr, clock).appGroup(), 2);
}

TEST(BelegungsPlanGrid, FirstRowAtTheGroupSizeIsLoweredToFillTheViewBeyondItBecomesZero)
{
    ChartBench bench(FakeApps::sized({50}));
    bench.paint(1200, 800);
    // A start equal to the group's size is accepted as it is and corrected only by the next build,
    // to 50 - 36 = 14, so that the last 36 objects fill the view and "Objekt 15" comes first. 51
    // is past the size and becomes 0 at once.
    bench.model.setAppStart(50);
    EXPECT_EQ(bench.model.appStart(), 50);
    int invalidations = 0;
    // Connected after setAppStart, so only requests made during the paint are counted. A build
    // that asked for a redraw would set off another paint each time.
    bench.model.setInvalidate([&] { ++invalidations; });
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.appStart(), 14);
    EXPECT_EQ(bench.model.scrollBar().position, 14);
    EXPECT_EQ(*bench.model.appartements().getItem(0), "Objekt 15");
    EXPECT_EQ(invalidations, 0) << "the grid build asks for no further redraw";
    bench.model.setAppStart(51);
    EXPECT_EQ(bench.model.appStart(), 0);
}

TEST(BelegungsPlanGrid, CellSizeFollowsBplanHeight)
{
    // The setting is a choice from 0 to 2 and not a size in pixels; the unknown value 3 gives the
    // middle size of 20.
    for (auto [stored, size] : {std::pair{0, 15}, {1, 20}, {2, 25}, {3, 20}}) {
        ChartBench bench(FakeApps::sized({5}), stored);
        EXPECT_EQ(bench.model.cellRect(), (TRect{0, 0, size, size})) << stored;
    }
}

TEST(BelegungsPlanRedraw, OnlyAFullRedrawRebuildsAndAPendingOneIsNotLost)
{
    ChartBench bench(FakeApps::sized({50}));
    int invalidations = 0;
    bench.model.setInvalidate([&] { ++invalidations; });
    bench.paint(1200, 800);
    EXPECT_FALSE(bench.model.redrawFull());
    EXPECT_EQ(bench.model.repaintPending(), 0);

    // Serves as a marker: a rebuild resets the hovered column to -1, so a 5 that survives the
    // paint proves that the table was kept.
    bench.model.state().mouseOverColumn = 5;
    // Asks for an ordinary repaint, which calls the invalidate hook once but leaves the table
    // alone.
    bench.model.setRedrawFull(false);
    EXPECT_EQ(invalidations, 1);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.state().mouseOverColumn, 5) << "no rebuild, so the hover stays";
    bench.model.setRedrawFull(true);
    bench.paint(1200, 800);
    EXPECT_EQ(bench.model.state().mouseOverColumn, -1);

    // The go-to-booking dialog sets the day, then marks the booking: the new days are drawn.
    bench.model.setWorkDate(civilAt(2026, 4, 10, 12));
    // Marking a booking needs only an ordinary repaint. It must not cancel the full redraw that
    // setWorkDate left pending, or the chart would go on showing the old days.
    bench.model.setActiveRect(7);
    EXPECT_TRUE(bench.model.redrawFull());
    bench.paint(1200, 800);
    EXPECT_EQ(*bench.model.dates().getItem(0), civilAt(2026, 4, 10, 12));
}

TEST(BelegungsPlanRedraw, MemBitmapIsMadeAnewForEveryFullRedraw)
{
    ChartBench bench(FakeApps::sized({5}));
    // The return value is 1 when a new bitmap was made and 0 when the old one was kept. A change
    // of one pixel in height is enough for a new one, and so is a pending full redraw at the same
    // size.
    EXPECT_EQ(bench.renderer.initBelegungsPlan(bench.model, 800, 600), 1);
    // Stands in for the end of a paint, after which no redraw is pending and the bitmap may be
    // used again.
    bench.model.flushed();
    EXPECT_EQ(bench.renderer.initBelegungsPlan(bench.model, 800, 600), 0);
    EXPECT_EQ(bench.renderer.initBelegungsPlan(bench.model, 800, 601), 1);
    bench.model.flushed();
    bench.model.setRedrawFull(true);
    EXPECT_EQ(bench.renderer.initBelegungsPlan(bench.model, 800, 601), 1);
    EXPECT_EQ(bench.renderer.memBitmap().size(), QSize(800, 601));
}

} // namespace

/*
 * Tests pointer dragging on the booking chart by feeding presses, moves and releases to
 * BelegungsPlanInteraction and reading back the chart's state. A test loads a ChartBench over a
 * test database, puts the state into the shape of a press, then steps the pointer and compares the
 * record's rectangle, its drawn outline points, the collision latches and the timer with the days
 * they stand for. Two kinds of conflict checks run through it: checkMove during a drag and
 * checkMoveEx for the commit. The interaction, the chart model and the fixture share one state and
 * one QTimer, and an active timer means that the chart is scrolling by itself. A second fixture
 * adds two NetControl sessions on the same database to test period locks.
 */
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "ChartRows.h"
#include "ChartSessions.h"
#include "chart/BelegungsPlanInteraction.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"
#include "widgets/WidgetPictures.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Room for four rows below the headers, one for each object that SetUp stores.
constexpr int Height = CellsTop + 4 * Cell;
// Counted from 10 May, the first visible day, column 44 is the last one and shows 23 June.
constexpr int DayColumns = 45;

class ChartDragTest : public MainConnectionTest {
protected:
    // Stores four objects and one stay, booking 10 on Haus A from 1 to 8 June, which most tests
    // measure against. The chart itself is not built here, so a test can add more bookings before
    // it calls load().
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before the tables are touched.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        createTable(DBTables::PA);
        addObject(1, QStringLiteral("Haus A"));
        addObject(2, QStringLiteral("Haus B"));
        addObject(3, QStringLiteral("Haus 'Möwe'"));
        addObject(4, QStringLiteral("Haus C"));
        addBooking(10, 1, day(6, 1), day(6, 8));
        DialogService::setInstance(&dialogs);
    }

    // Also runs when SetUp returned early, so it must cope with a chart that was never built.
    void TearDown() override
    {
        // The service only borrows the fixture's dialogs member, so it has to let go before the
        // fixture is destroyed.
        DialogService::setInstance(nullptr);
        // The chart's model was handed the raw mainSql pointer, so the chart goes before the base
        // class takes its connection down.
        chart.reset();
        MainConnectionTest::TearDown();
    }

    void addObject(int id, const QString &name)
    {
        insertRow(DBTables::RO, {{QStringLiteral("N:ID"), num(id)}, {QStringLiteral("NAME"), name}});
    }

    void addBooking(int id, int object, int64_t start, int64_t end)
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end));
    }

    // The chart on the four objects with the drag handling plugged in, painted once.
    void load()
    {
        chart = std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B"),
                                                        QStringLiteral("Haus 'Möwe'"), QStringLiteral("Haus C")}}),
                                             1, day(5, 10));
        // The interaction gets the model, the settings, the host and the timer from outside, so a
        // test can change a setting or start the timer after load() and the next check sees it.
        drag = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        drag->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        drag->setCursorSink([this](Qt::CursorShape shape) { cursors.push_back(shape); });
        chart->model.setInteraction(drag.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        // The day columns exist only after a paint, and without them the checks cannot turn a
        // rectangle into days.
        paint();
    }

    void paint() { chart->paint(Width, Height); }

    ChartInteractionState &state() { return chart->model.state(); }
    // Dereferences without asking, so a press or an assignment to borderRects must come first. A
    // reference kept from it is good only until borderRects is replaced or grows.
    sBorderRect_t &record() { return *state().currentRect(); }

    Grid_t cellAt(QPoint point)
    {
        Grid_t cell;
        // Set beforehand so that a point that resolves to no cell can be told from a real one;
        // updateBooking refuses a cell of this kind.
        cell.kind = 255;
        chart->model.resolveGridRectByRect(point.x(), point.y(), cell);
        return cell;
    }

    // The state a left press leaves, as the press handling sets it up.
    void pressNewRange(QPoint point)
    {
        const Grid_t cell = cellAt(point);
        sBorderRect_t record;
        record.rect = cell.rect;
        record.points.fill(QPoint(-1, -1));
        state().borderRects = {record};
        // No stored booking has this id, so the checks leave no stay out. With a real id, the
        // booking's own stay is ignored.
        state().activeBookingId = -8;
        state().newRangeDrag = true;
        // The next move is compared with this cell, so the pressed column itself does not count as
        // a step.
        state().lastDragCell = cell;
        drag->MouseDown(Qt::LeftButton, {}, point.x(), point.y());
        paint();
    }

    // Presses on a stored booking. The record starts unplaced, and the paint that follows fills in
    // the rectangle of the stay. With paintAfter false the first paint is the one inside dragTo,
    // after the pointer has already moved. Resize flags are not touched here, so a resize test
    // sets them before the press.
    void pressBooking(QPoint point, int bookingId, bool paintAfter = true)
    {
        const Grid_t cell = cellAt(point);
        sBorderRect_t record;
        record.rect = {-1, 0, -1, -1};
        record.points.fill(QPoint(-1, -1));
        state().borderRects = {record};
        state().activeBookingId = bookingId;
        state().lastDragCell = cell;
        drag->MouseDown(Qt::LeftButton, {}, point.x(), point.y());
        if (paintAfter)
            paint();
    }

    // A pointer step with the button held; the chart repaints as it would on screen.
    void dragTo(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        // The move comes first, so the paint shows the state this step has produced.
        drag->MouseMove(Qt::LeftButton, modifiers, point.x(), point.y());
        paint();
    }

    // Moves the pointer with no button and without a repaint, so even in the middle of a drag it
    // leaves the range where it was.
    void hover(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        drag->MouseMove(Qt::NoButton, modifiers, point.x(), point.y());
    }

    RecordingDialogService dialogs;
    // Stands in for automatic scrolling: the checks read whether it is active, so a test that
    // starts it by hand must stop it again.
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> drag;
    // Every shape the interaction sends to the sink, in order, so a test can see repeated ones as
    // well.
    std::vector<Qt::CursorShape> cursors;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartDragTest);

struct RangeCase {
    const char *what;
    TRect outline;
    // The booking that is being dragged, whose own stay must not count as a conflict, or -8 for a
    // new range.
    int activeBookingId;
    bool free;
};

// A departure day may be the next arrival day: 8 to 15 June is free beside the stay from 1 to 8
// June, while 7 to 10 June shares the night of the 7th. A range of the single day 1 June conflicts
// although it spans no night. A range drawn from 15 back to 7 June is put in day order first and
// then conflicts too.
TEST_P(ChartDragTest, RangesAreCheckedAgainstTheStoredBookingsOfTheRowsObject)
{
    load();
    const std::vector<RangeCase> cases{
        {"after the departure day", range(day(6, 8), day(6, 15), 0), -8, true},
        {"up to the arrival day", range(day(5, 15), day(6, 1), 0), -8, true},
        {"over the departure", range(day(6, 7), day(6, 10), 0), -8, false},
        {"the same days", range(day(6, 1), day(6, 8), 0), -8, false},
        {"inside", range(day(6, 2), day(6, 5), 0), -8, false},
        {"around", range(day(5, 31), day(6, 9), 0), -8, false},
        {"one day on the arrival", range(day(6, 1), day(6, 1), 0), -8, false},
        {"another object", range(day(6, 1), day(6, 8), 1), -8, true},
        {"the booking over its own days", range(day(6, 2), day(6, 9), 0), 10, true},
        {"an object named with quotes", range(day(6, 1), day(6, 8), 2), -8, true},
        {"dragged to the left of the press", range(day(6, 15), day(6, 7), 0), -8, false},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        state().activeBookingId = c.activeBookingId;
        EXPECT_EQ(drag->checkMove(c.outline), c.free);
        EXPECT_EQ(drag->checkMoveEx(c.outline), c.free);
    }
    // A statement that failed could also end in "not free", so the error list is checked, above
    // all for the object whose name contains quotes.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// With the timer running, a range may not even touch a stay: 8 to 15 June is refused and 9 to 15
// June is free. Once the timer stops, the shared changeover day is allowed again.
TEST_P(ChartDragTest, WhileTheChartScrollsAChangeoverDayConflicts)
{
    load();
    timer.start();
    EXPECT_FALSE(drag->checkMove(range(day(6, 8), day(6, 15), 0)));
    EXPECT_FALSE(drag->checkMoveEx(range(day(5, 15), day(6, 1), 0)));
    EXPECT_TRUE(drag->checkMove(range(day(6, 9), day(6, 15), 0)));
    timer.stop();
    EXPECT_TRUE(drag->checkMove(range(day(6, 8), day(6, 15), 0)));
}

// With bplanSpeedUp on, checkMove calls 7 to 10 June free without sending a select, though the
// range overlaps the stay. checkMoveEx ignores the setting and still refuses it.
TEST_P(ChartDragTest, SpeedUpSkipsOnlyTheDragCheck)
{
    load();
    chart->settings.bplanSpeedUp = true;
    const int selects = [this] {
        int count = 0;
        mainSql->OnSelectComplete = [&count](KxSQL *, const QString &) { ++count; };
        EXPECT_TRUE(drag->checkMove(range(day(6, 7), day(6, 10), 0)));
        return count;
    }();
    EXPECT_EQ(selects, 0);
    EXPECT_FALSE(drag->checkMoveEx(range(day(6, 7), day(6, 10), 0)));
    mainSql->OnSelectComplete = nullptr;
}

// A range whose days or row cannot be worked out is reported as not free, so nothing is booked on
// a guess.
TEST_P(ChartDragTest, UnknownPlacesAreNotFree)
{
    load();
    EXPECT_FALSE(drag->checkMoveEx({-1, CellsTop, CellsLeft + Cell, CellsTop + Cell})) << "not placed";
    // With both edges outside the visible days the row is taken from the hovered row and not from
    // the rectangle's top, so without a hovered row there is no object to ask for.
    state().mouseOverRow = -1;
    const TRect pastBoth{CellsLeft - 2 * Cell, CellsTop, CellsLeft + (DayColumns + 2) * Cell, CellsTop + Cell};
    EXPECT_FALSE(drag->checkMove(pastBoth)) << "past both edges, no row hovered";
    EXPECT_FALSE(drag->checkMoveEx(pastBoth));
    // Row 3 is Haus C, which has no stay.
    state().mouseOverRow = 3;
    EXPECT_TRUE(drag->checkMoveEx(pastBoth)) << "the hovered row's object has no booking";

    // A chart never painted has no day columns.
    ChartBench unpainted(FakeApps({{QStringLiteral("Haus A")}}), 1, day(5, 10));
    BelegungsPlanInteraction bare(unpainted.model, unpainted.settings, &unpainted.host, timer);
    bare.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    EXPECT_FALSE(bare.checkMoveEx(range(day(5, 10), day(5, 12), 0)));
    EXPECT_FALSE(bare.checkMove(range(day(5, 10), day(5, 12), 0)));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// A rectangle's right edge is the right side of its last day's column, so CellsLeft + 3 * Cell
// ends in column 2, which is 12 May. Beyond the visible days the count goes on in steps of Cell:
// 10 May less two is 8 May, and column 45 is 24 June. The hidden flags tell which end was counted
// that way.
TEST_P(ChartDragTest, EdgesOutsideTheVisibleDaysCountOnByCellWidths)
{
    load();
    const OutlineDays before =
        drag->outlineDays({CellsLeft - 2 * Cell, CellsTop + Cell, CellsLeft + 3 * Cell, CellsTop + 2 * Cell});
    EXPECT_EQ(before.start, day(5, 8)) << "two cell widths before the first visible day";
    EXPECT_EQ(before.end, day(5, 12));
    EXPECT_EQ(before.row, 1);
    EXPECT_TRUE(before.startHidden);
    EXPECT_FALSE(before.endHidden);
    const OutlineDays after =
        drag->outlineDays({CellsLeft + 40 * Cell, CellsTop, CellsLeft + (DayColumns + 1) * Cell, CellsTop + Cell});
    EXPECT_EQ(after.start, day(6, 19));
    EXPECT_EQ(after.end, day(6, 24)) << "one cell width beyond the last visible day, 23 June";
    EXPECT_EQ(after.row, 0);
    EXPECT_FALSE(after.startHidden);
    EXPECT_TRUE(after.endHidden);

    // The same reach on the database: a stay ending 9 May overlaps from 8 May on, one ending on
    // 8 May only touches.
    addBooking(11, 2, day(5, 1), day(5, 9));
    EXPECT_FALSE(drag->checkMoveEx({CellsLeft - 2 * Cell, CellsTop + Cell, CellsLeft + 3 * Cell, CellsTop + 2 * Cell}));
    // One cell further right the range begins on 9 May, the day the stay departs, so the two only
    // share a changeover.
    EXPECT_TRUE(drag->checkMoveEx({CellsLeft - Cell, CellsTop + Cell, CellsLeft + 3 * Cell, CellsTop + 2 * Cell}));
}

// When a range first runs into a conflict, the record notes how many cells it is wider than the
// outline last drawn free. The number stays as it is while the conflict lasts and is cleared by
// the next free check.
TEST_P(ChartDragTest, AConflictLatchesTheCellsGrownPastTheLastFreeOutlineOnce)
{
    load();
    addBooking(11, 1, day(5, 12), day(5, 14));
    state().borderRects = {sBorderRect_t{}};
    sBorderRect_t &r = record();
    r.rect = {100, 40, 200, -1};
    // Builds the slanted outline from the rectangle: the lower corners lie at 100 and 180, the
    // upper ones one cell of 20 further right at 120 and 200. Points 0 and 1 are the lower edge, 2
    // and 3 the upper edge from right to left.
    chart->model.reCalcActiveRect();
    EXPECT_EQ(r.points[0], QPoint(100, 60));
    EXPECT_EQ(r.points[1], QPoint(180, 60));
    EXPECT_EQ(r.points[2], QPoint(200, 40));
    EXPECT_EQ(r.points[3], QPoint(120, 40));

    // Above the rows and before the days: the row is the hovered one, Haus A.
    state().mouseOverRow = 0;
    EXPECT_FALSE(drag->checkMove({100, 40, 260, -1}));
    // The refused rectangle is (260 - 100) / 20 = 8 cells wide and the drawn outline (200 - 100) /
    // 20 = 5.
    EXPECT_EQ(r.stepCount, 8 - 5);
    EXPECT_TRUE(r.stepsSet);
    // Ten cells against five would give 5, but the count was fixed at the first conflict.
    EXPECT_FALSE(drag->checkMove({100, 40, 300, -1}));
    EXPECT_EQ(r.stepCount, 3) << "latched once";
    // Row 1 is Haus B, which has no stay, so the same rectangle becomes free and the latch is
    // released.
    state().mouseOverRow = 1;
    EXPECT_TRUE(drag->checkMove({100, 40, 300, -1}));
    EXPECT_EQ(r.stepCount, 0);
    EXPECT_FALSE(r.stepsSet);
}

// A move refused while the chart scrolls: outline is the rectangle asked for, drawn the shorter
// polygon last seen free, and the rest is what the record must hold after the check and after one
// scroll step.
struct BlockedMoveCase {
    const char *what;
    int object;
    int64_t bookedFrom;
    int64_t bookedTo;
    TRect outline;
    OutlinePolygon drawn;
    int scroll;
    // Expected in the record's stepAtEnd; endHidden is expected in its stepFlag.
    uint8_t startHidden;
    uint8_t endHidden;
    std::array<int, 4> shifted; // how far each point moves
};

// The flags the checks set for a hidden first or last day are the ones the scrolling reads to
// pick the side a blocked move steps.
TEST_P(ChartDragTest, ABlockedMoveUnderAutoScrollStepsTheSideTheHiddenDayNames)
{
    const std::vector<BlockedMoveCase> cases{
        {"moved to 8 to 15 May over a stay from 14 May, drawn free up to 14 May",
         1,
         day(5, 14),
         day(5, 16),
         range(day(5, 8), day(5, 15), 0),
         ChartOutline::polygonOf(CellsLeft, CellsTop, CellsLeft + 5 * Cell, Cell, Cell),
         -1,
         1,
         0,
         {0, Cell, Cell, 0}},
        {"moved to 19 to 26 June over a stay from 20 June, drawn free up to 23 June",
         4,
         day(6, 20),
         day(6, 22),
         range(day(6, 19), day(6, 26), 3),
         ChartOutline::polygonOf(CellsLeft + 40 * Cell, CellsTop + 3 * Cell, CellsLeft + DayColumns * Cell, Cell, Cell),
         1,
         0,
         1,
         {-Cell, 0, 0, -Cell}},
    };
    int id = 20;
    for (const BlockedMoveCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The stays pile up in the database, but the two cases use different objects and so do not
        // disturb each other.
        addBooking(++id, c.object, c.bookedFrom, c.bookedTo);
        load();
        // The dragged booking is the stored one, so its own stay from 1 to 8 June is left out of
        // the check.
        state().activeBookingId = 10;
        state().borderRects = {sBorderRect_t{}};
        sBorderRect_t &r = record();
        r.placed = 1;
        r.rect = c.outline;
        std::copy(c.drawn.begin(), c.drawn.end(), r.points.begin());
        // Has to run before the check, because this is the situation of a move that is blocked
        // under scrolling.
        timer.start();
        EXPECT_FALSE(drag->checkMove(r.rect));
        EXPECT_EQ(r.stepAtEnd, c.startHidden);
        EXPECT_EQ(r.stepFlag, c.endHidden);
        EXPECT_EQ(r.stepCount, 8 - 5);
        // One scroll step gives back one of the three latched cells. In the first case points 1
        // and 2 move right while the left side stays, so the outline grows from 5 to 6 cells and 2
        // are left. In the second case points 0 and 3 move left instead.
        chart->model.ScrollX(c.scroll);
        EXPECT_EQ(r.stepCount, 2);
        for (size_t p = 0; p < 4; ++p)
            EXPECT_EQ(r.points[p], c.drawn[p] + QPoint(c.shifted[p], 0)) << "point " << p;
        // The timer belongs to the fixture and outlives the chart that load() replaces, so the
        // next case would otherwise begin with scrolling already on.
        timer.stop();
    }
}

// Another stay blocks a new range from its arrival day on. Reaching 20 May is still allowed as a
// changeover, but it latches that column and side. Beyond it the rectangle goes on following the
// pointer while the drawn outline stays at 20 May, so the user sees how far the range may go.
TEST_P(ChartDragTest, ANewRangeStopsAtTheFirstBookingItMeets)
{
    addBooking(12, 2, day(5, 20), day(5, 25));
    load();
    pressNewRange(centre(day(5, 15), 1));
    // Kept to show at the end that the pressed side never moved.
    const TRect pressed = record().rect;
    for (int d = 16; d <= 20; ++d)
        dragTo(centre(day(5, d), 1));
    EXPECT_EQ(record().rect.Right, range(day(5, 15), day(5, 20), 1).Right) << "onto the arrival day";
    EXPECT_EQ(state().collisionColumn, columnOf(day(5, 20)));
    EXPECT_TRUE(state().collisionRight);
    EXPECT_EQ(record().points[1].x(), CellsLeft + Cell * columnOf(day(5, 20)));

    // Further right: the cells are refused, the rectangle follows, the outline keeps its extent.
    for (int d = 21; d <= 23; ++d) {
        SCOPED_TRACE(d);
        // Moves only the pointer, so the collision check can be asked about the new cell before
        // dragTo takes the step.
        hover(centre(day(5, d), 1));
        EXPECT_FALSE(drag->checkCollision(record().rect));
        dragTo(centre(day(5, d), 1));
        EXPECT_EQ(record().rect.Right, range(day(5, 15), day(5, d), 1).Right);
        EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, d)));
        EXPECT_EQ(record().points[1].x(), CellsLeft + Cell * columnOf(day(5, 20)));
        EXPECT_EQ(record().points[2].x(), range(day(5, 15), day(5, 20), 1).Right);
        EXPECT_TRUE(state().collisionRight);
    }
    // Back left of the booking the latch lets go.
    dragTo(centre(day(5, 19), 1));
    EXPECT_FALSE(state().collisionRight);
    EXPECT_EQ(state().collisionColumn, -1);
    EXPECT_EQ(record().rect.Right, range(day(5, 15), day(5, 19), 1).Right);
    EXPECT_EQ(record().rect.Left, pressed.Left);
    EXPECT_EQ(record().points[1].x(), CellsLeft + Cell * columnOf(day(5, 19)));

    // The same column is no step.
    EXPECT_FALSE(drag->checkCollision(record().rect));
    // updateBooking reports false for a cell in the column it already stands on and for one that
    // is no cell.
    Grid_t same = cellAt(centre(day(5, 19), 1));
    EXPECT_FALSE(drag->updateBooking(&same));
    Grid_t none;
    none.kind = 255;
    EXPECT_FALSE(drag->updateBooking(&none));
}

// The counterpart of the collision check for a range that grows because the chart scrolls under a
// still pointer. A free day moves lastDragCell along, a refused one leaves it and latches the
// direction.
TEST_P(ChartDragTest, UnderScrollingTheRangesRightEndLatchesTheFirstBookingOnce)
{
    addBooking(12, 2, day(5, 20), day(5, 25));
    addBooking(13, 4, day(5, 12), day(5, 18));
    addBooking(14, 4, day(5, 18), day(5, 21));
    load();
    // Sets up a range that one scroll step has just carried to the day last: the last accepted
    // cell is the day before, and only the rectangle's right edge has moved on.
    const auto startRange = [this](QPoint pressed, int64_t last, int row) {
        pressNewRange(pressed);
        state().lastDragCell = cellAt(centre(last - SecondsPerDay, row));
        record().rect.Right = range(last, last, row).Right;
    };

    startRange(centre(day(5, 15), 1), day(5, 20), 1);
    EXPECT_FALSE(drag->checkCollisionScroll(record().rect)) << "onto an arrival";
    EXPECT_TRUE(state().collisionScrollForward);
    EXPECT_EQ(state().collisionColumn, columnOf(day(5, 20)));
    EXPECT_FALSE(drag->checkCollisionScroll(record().rect)) << "latched";
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, 19)));
    // The release clears the drag state, so the next range starts without a latch.
    drag->MouseUp(Qt::LeftButton, {}, 0, 0);

    startRange(centre(day(5, 14), 0), day(5, 19), 0);
    EXPECT_TRUE(drag->checkCollisionScroll(record().rect)) << "a free day";
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, 19)));
    EXPECT_FALSE(state().collisionScrollForward);
    drag->MouseUp(Qt::LeftButton, {}, 0, 0);

    // The range from 11 to 18 May covers the whole stay from 12 to 18 May and is refused. With
    // bplanSpeedUp that check drops out, and 18 May alone, a departure and an arrival at once,
    // does not stop the range.
    startRange(centre(day(5, 10) + SecondsPerDay, 3), day(5, 18), 3);
    EXPECT_FALSE(drag->checkCollisionScroll(record().rect)) << "the stored stays end on the last day";
    chart->settings.bplanSpeedUp = true;
    EXPECT_TRUE(drag->checkCollisionScroll(record().rect)) << "a changeover day";
    EXPECT_EQ(state().collisionColumn, -1);
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, 18)));
    drag->MouseUp(Qt::LeftButton, {}, 0, 0);

    // Backwards: the latch of that side.
    pressNewRange(centre(day(5, 28), 1));
    state().lastDragCell = cellAt(centre(day(5, 26), 1));
    record().rect.Right = range(day(5, 25), day(5, 25), 1).Right;
    EXPECT_FALSE(drag->checkCollisionScroll(record().rect));
    EXPECT_TRUE(state().collisionScrollBack);
    EXPECT_FALSE(state().collisionScrollForward);
}

// 18 May is the departure of one stay and the arrival of the next, so neither side is latched and
// the step is taken. The pointer jumps there from 11 May in a single move, and the stay in between
// is not noticed by this cell check.
TEST_P(ChartDragTest, AChangeoverCellLatchesNothing)
{
    addBooking(12, 4, day(5, 12), day(5, 18));
    addBooking(13, 4, day(5, 18), day(5, 21));
    load();
    pressNewRange(centre(day(5, 11), 3));
    ASSERT_TRUE(cellAt(centre(day(5, 18), 3)).arrival);
    ASSERT_TRUE(cellAt(centre(day(5, 18), 3)).departure);
    drag->MouseMove(Qt::LeftButton, {}, centre(day(5, 18), 3).x(), centre(day(5, 18), 3).y());
    EXPECT_EQ(state().collisionColumn, -1);
    EXPECT_FALSE(state().collisionRight);
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, 18)));
}

// The rectangle keeps the press at its left edge, so here Right lies left of Left. checkMoveEx
// still reads the days in order: 9 to 12 June is free after the departure on the 8th, 7 to 12 June
// is not.
TEST_P(ChartDragTest, ANewRangeDrawnLeftOfThePressIsCheckedInDayOrder)
{
    load();
    pressNewRange(centre(day(6, 12), 0));
    dragTo(centre(day(6, 9), 0));
    EXPECT_EQ(record().rect.Right, range(day(6, 12), day(6, 9), 0).Right);
    EXPECT_TRUE(drag->checkMoveEx(record().rect)) << "9 to 12 June";
    dragTo(centre(day(6, 7), 0));
    EXPECT_FALSE(drag->checkMoveEx(record().rect)) << "7 to 12 June meets the stay";
}

// Unlike a new range, a refused resize does not let the rectangle follow. From 13 June on, the
// rectangle, the outline and lastDragCell all stay on 12 June, the last day that was accepted.
TEST_P(ChartDragTest, AResizeIntoTheNextBookingIsRefusedStepByStep)
{
    addBooking(11, 1, day(6, 12), day(6, 15));
    load();
    // The resize flags must be set before the press so that the move steps find them.
    state().resizing = true;
    state().resizeDeparture = true;
    pressBooking(centre(day(6, 8), 0), 10);
    ASSERT_TRUE(record().placed);
    EXPECT_EQ(record().rect.Left, range(day(6, 1), day(6, 8), 0).Left);
    EXPECT_EQ(record().rect.Right, range(day(6, 1), day(6, 8), 0).Right);
    for (int d = 9; d <= 12; ++d)
        dragTo(centre(day(6, d), 0));
    EXPECT_EQ(record().rect.Right, range(day(6, 1), day(6, 12), 0).Right) << "up to the changeover day";
    EXPECT_TRUE(record().changed);
    for (int d = 13; d <= 14; ++d) {
        dragTo(centre(day(6, d), 0));
        EXPECT_EQ(record().rect.Right, range(day(6, 1), day(6, 12), 0).Right) << d;
        EXPECT_EQ(record().points[2].x(), record().rect.Right);
        EXPECT_EQ(state().lastDragCell.column, columnOf(day(6, 12)));
    }
    EXPECT_EQ(record().rect.Left, range(day(6, 1), day(6, 1), 0).Left);
}

// With bplanSpeedUp the drag passes the arrival on 12 June and reaches 14 June. The resulting stay
// from 28 May to 14 June is still refused by checkMoveEx.
TEST_P(ChartDragTest, AResizeWithSpeedUpIsAcceptedOverTheNextBooking)
{
    addBooking(11, 1, day(6, 12), day(6, 15));
    load();
    chart->settings.bplanSpeedUp = true;
    state().resizing = true;
    state().resizeArrival = true;
    pressBooking(centre(day(6, 1), 0), 10);
    dragTo(centre(day(5, 28), 0));
    EXPECT_EQ(record().rect.Left, range(day(5, 28), day(5, 28), 0).Left);
    state().resizeArrival = false;
    state().resizeDeparture = true;
    // Puts the drag on the departure day, as a press on that handle would, before the other end is
    // pulled.
    state().lastDragCell = cellAt(centre(day(6, 8), 0));
    dragTo(centre(day(6, 14), 0));
    EXPECT_EQ(record().rect.Right, range(day(6, 14), day(6, 14), 0).Right);
    EXPECT_FALSE(drag->checkMoveEx(record().rect)) << "the commit still asks";
}

// With Ctrl held, the resize flags give way to a move: from 8 to 10 June is two days, so both ends
// shift and 1 to 8 June becomes 3 to 10 June.
TEST_P(ChartDragTest, CtrlDuringAResizeMovesTheBooking)
{
    load();
    state().resizing = true;
    state().resizeDeparture = true;
    pressBooking(centre(day(6, 8), 0), 10);
    dragTo(centre(day(6, 10), 0), Qt::ControlModifier);
    EXPECT_EQ(record().rect.Left, range(day(6, 3), day(6, 3), 0).Left);
    EXPECT_EQ(record().rect.Right, range(day(6, 10), day(6, 10), 0).Right);
}

// The row is carried by the rectangle's top alone; the bottom keeps the value it got at the press.
TEST_P(ChartDragTest, MovingUpChangesOnlyTheTop)
{
    load();
    pressBooking(centre(day(6, 4), 0), 10);
    const TRect placed = record().rect;
    EXPECT_FALSE(record().changed);
    dragTo(centre(day(6, 4), 2));
    EXPECT_TRUE(record().changed);
    dragTo(centre(day(6, 4), 1));
    EXPECT_EQ(record().rect.Top, CellsTop + Cell);
    EXPECT_EQ(record().rect.Left, placed.Left);
    EXPECT_EQ(record().rect.Right, placed.Right);
    EXPECT_EQ(record().rect.Bottom, placed.Bottom);

    // Across and back: still changed, so the release hands it to the commit.
    dragTo(centre(day(6, 6), 0));
    dragTo(centre(day(6, 4), 0));
    EXPECT_EQ(record().rect, placed);
    // The changed mark stays once it is set, even though the rectangle is back where it was
    // placed.
    EXPECT_TRUE(record().changed);
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// A true result does not mean that something moved. With two records moveBooking, resizeBooking
// and updateBooking answer true and leave both rectangles as they were, which is why the
// rectangles are compared with a copy.
TEST_P(ChartDragTest, AMarkedBookingAndSeveralRecordsAreNotDragged)
{
    load();
    chart->model.setActiveRect(10);
    paint();
    Grid_t cell = cellAt(centre(day(6, 5), 1));
    EXPECT_FALSE(drag->moveBooking(&cell)) << "go-to-booking marks only";
    state().borderRects.push_back(sBorderRect_t{});
    state().activeRectIndex = 1;
    const auto before = state().borderRects;
    EXPECT_TRUE(drag->moveBooking(&cell));
    EXPECT_TRUE(drag->resizeBooking(&cell));
    EXPECT_TRUE(drag->updateBooking(&cell));
    EXPECT_EQ(state().borderRects[0].rect, before[0].rect);
    EXPECT_EQ(state().borderRects[1].rect, before[1].rect);
}

// Scrolling starts when the pointer is on column 0 or on the last column and stops when it leaves
// them. While it runs, pointer steps do not extend the range, so lastDragCell stays on 12 May
// until the pointer is back on 22 June.
TEST_P(ChartDragTest, AutoScrollRunsOnTheEdgeColumnsOnly)
{
    load();
    pressNewRange(centre(day(5, 15), 0));
    dragTo(centre(day(5, 10), 0));
    EXPECT_TRUE(timer.isActive()) << "column 0";
    dragTo(centre(day(5, 12), 0));
    EXPECT_FALSE(timer.isActive());
    dragTo(centre(day(6, 23), 0));
    EXPECT_TRUE(timer.isActive()) << "the last column";
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, 12))) << "no step while scrolling";
    dragTo(centre(day(6, 22), 0));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(6, 22)));
    // The release returns the state to rest: no records, no active booking and no last cell, so
    // the next press starts afresh.
    drag->MouseUp(Qt::LeftButton, {}, 0, 0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(state().borderRects.empty());
    EXPECT_FALSE(state().newRangeDrag);
    EXPECT_EQ(state().activeBookingId, -1);
    EXPECT_EQ(state().lastDragCell.column, -1);
}

struct CursorCase {
    const char *what;
    QPoint point;
    Qt::KeyboardModifiers modifiers;
    // Passed to SetBookingType; 5 is the search mode, in which the day header can be clicked.
    int mode;
    Qt::CursorShape cursor;
};

// The handles lie inside the stay: the right half of the arrival day and the left half of the
// departure day. The other halves show the plain arrow. On a changeover day both halves are
// handles, and Ctrl takes the handle away because it turns a resize into a move.
TEST_P(ChartDragTest, TheCursorFollowsTheZoneAndTheResizeHandles)
{
    addBooking(12, 4, day(5, 12), day(5, 18));
    addBooking(13, 4, day(5, 18), day(5, 21));
    load();
    const std::vector<CursorCase> cases{
        {"corner", {10, 10}, {}, 1, Qt::ArrowCursor},
        {"month and year", {300, 5}, {}, 1, Qt::ArrowCursor},
        {"week", {300, 30}, {}, 1, Qt::ArrowCursor},
        {"week in search mode", {300, 30}, {}, 5, Qt::ArrowCursor},
        {"day header", {300, 60}, {}, 1, Qt::ArrowCursor},
        {"day header in search mode", {300, 60}, {}, 5, Qt::PointingHandCursor},
        {"names", {10, 90}, {}, 1, Qt::PointingHandCursor},
        {"free cell", centre(day(5, 12), 1), {}, 1, Qt::PointingHandCursor},
        {"middle of a stay", centre(day(6, 4), 0), {}, 1, Qt::PointingHandCursor},
        {"before the arrival", leftPart(day(6, 1), 0), {}, 1, Qt::ArrowCursor},
        {"after the arrival", rightPart(day(6, 1), 0), {}, 1, Qt::SizeHorCursor},
        {"before the departure", leftPart(day(6, 8), 0), {}, 1, Qt::SizeHorCursor},
        {"after the departure", rightPart(day(6, 8), 0), {}, 1, Qt::ArrowCursor},
        {"changeover, departing half", leftPart(day(5, 18), 3), {}, 1, Qt::SizeHorCursor},
        {"changeover, arriving half", rightPart(day(5, 18), 3), {}, 1, Qt::SizeHorCursor},
        {"after the arrival with Ctrl", rightPart(day(6, 1), 0), Qt::ControlModifier, 1, Qt::PointingHandCursor},
    };
    for (const CursorCase &c : cases) {
        SCOPED_TRACE(c.what);
        chart->model.SetBookingType(c.mode);
        // Emptied for each case, so the comparison also proves that a shape is sent when it equals
        // the previous one.
        cursors.clear();
        hover(c.point, c.modifiers);
        EXPECT_EQ(drag->cursor(), c.cursor);
        EXPECT_EQ(cursors, std::vector<Qt::CursorShape>{c.cursor}) << "one shape per pointer step";
    }
}

TEST_P(ChartDragTest, TheHeadersAreReframedOnlyWhenTheHoveredDayOrRowChanges)
{
    load();
    int repaints = 0;
    // Counts the chart's repaint requests in place of carrying them out.
    chart->model.setInvalidate([&repaints] { ++repaints; });
    hover(centre(day(5, 12), 1));
    EXPECT_EQ(state().mouseOverColumn, columnOf(day(5, 12)));
    EXPECT_EQ(state().mouseOverRow, 1);
    EXPECT_EQ(repaints, 2) << "a new day and a new row";
    hover(centre(day(5, 12), 1) + QPoint(3, 3));
    EXPECT_EQ(repaints, 2) << "the same cell";
    hover(centre(day(5, 13), 1));
    EXPECT_EQ(repaints, 3);
    // The pointer leaves the days for the names, and only the new row asks for a repaint; losing
    // the hovered column does not add another.
    hover({10, CellsTop + 2 * Cell + 5});
    EXPECT_EQ(state().mouseOverColumn, -1);
    EXPECT_EQ(state().mouseOverRow, 2);
    EXPECT_EQ(repaints, 4) << "the names only";
    hover({CellsLeft + 3 * Cell + 5, 70});
    EXPECT_EQ(state().mouseOverColumn, 3);
    EXPECT_EQ(state().mouseOverRow, -1);
    hover({300, 30});
    EXPECT_EQ(state().mouseOverColumn, -1);
    // No row is hovered and the rectangle is unplaced, so there is neither an object nor a day to
    // check.
    EXPECT_FALSE(drag->checkMoveEx({-1, 0, -1, -1}));
}

TEST_P(ChartDragTest, TheHintFollowsTheInformationSetting)
{
    load();
    // Filled beforehand so that the clearing of the hint can be seen.
    chart->host.hintText = QStringLiteral("alt");
    hover(centre(day(5, 12), 1));
    EXPECT_EQ(chart->host.hintText, QString());
    hover(centre(day(6, 4), 0));
    EXPECT_EQ(chart->host.hintText, QString()) << "a stay, hints off";

    chart->settings.showInformation = true;
    // Showing information alone does not say what to show, so one item of the hint is switched on
    // as well.
    chart->settings.bookingHintItems.set(QStringLiteral("Restbetrag"), true);
    chart->model.setFirstPaymentSource([] { return FirstPaymentSetting{}; });
    hover(centre(day(6, 4), 0));
    EXPECT_FALSE(chart->host.hintText.isEmpty()) << "the stay's hint";
    hover(rightPart(day(6, 1), 0));
    EXPECT_FALSE(chart->host.hintText.isEmpty()) << "over a resize handle too";
    hover(centre(day(5, 12), 1));
    EXPECT_EQ(chart->host.hintText, QString()) << "a free cell";
}

// The first step with the button held fixes the start column and later steps move only the end,
// whichever row the pointer is on. Over the day header the column still counts.
TEST_P(ChartDragTest, TheSearchPeriodFollowsThePointer)
{
    load();
    chart->model.SetBookingType(5);
    dragTo(centre(day(5, 14), 1));
    EXPECT_TRUE(state().searching);
    EXPECT_EQ(state().searchStartColumn, columnOf(day(5, 14)));
    dragTo(centre(day(5, 18), 2));
    EXPECT_EQ(state().searchStartColumn, columnOf(day(5, 14)));
    EXPECT_EQ(state().searchEndColumn, columnOf(day(5, 18)));
    drag->MouseMove(Qt::LeftButton, {}, CellsLeft + 9 * Cell + 4, 70);
    EXPECT_EQ(state().searchEndColumn, 9) << "over the day header";
}

// The outlines as the screen shows them; drawn on SQLite only, the pictures do not depend on the
// engine.
TEST_P(ChartDragTest, PicturesOfANewRangeAndAMovedBooking)
{
    if (GetParam() != QStringLiteral("SQLite"))
        GTEST_SKIP() << "drawn on SQLite only";
    addBooking(12, 2, day(6, 14), day(6, 18));
    load();
    chart->renderer.images().loadBPlanImages({{}, QCoreApplication::applicationDirPath(), 0, Cell, {}});
    // The images were loaded after the first paint, so the whole chart has to be drawn again.
    chart->model.setRedrawFull(true);
    paint();
    const std::string outlineColour = rgbOf(chart->renderer.colors().colorDragRect);

    pressNewRange(centre(day(6, 9), 1));
    for (int d = 10; d <= 16; ++d)
        dragTo(centre(day(6, d), 1));
    keepPicture(chart->renderer.memBitmap(), QStringLiteral("chart_new_range_outline"));
    // The lower edge of row 1 lies at CellsTop + 2 * Cell, and 11 June is inside the outline.
    EXPECT_EQ(rgbAt(chart->renderer.memBitmap(), centre(day(6, 11), 1).x(), CellsTop + 2 * Cell), outlineColour)
        << "on the outline's lower edge, 9 to 14 June";
    // The pointer went on to 16 June, but the outline stopped at 14 June.
    EXPECT_NE(rgbAt(chart->renderer.memBitmap(), centre(day(6, 15), 1).x(), CellsTop + 2 * Cell), outlineColour)
        << "the drawn outline ends at the stay that begins on 14 June";
    drag->MouseUp(Qt::LeftButton, {}, 0, 0);

    pressBooking(centre(day(6, 4), 0), 10);
    dragTo(centre(day(6, 4), 2));
    // Gripped on 4 June and dropped on 6 June, the stay shifts by two days from 1 to 8 June to 3
    // to 10 June.
    dragTo(centre(day(6, 6), 2));
    keepPicture(chart->renderer.memBitmap(), QStringLiteral("chart_moved_booking_outline"));
    EXPECT_EQ(rgbAt(chart->renderer.memBitmap(), centre(day(6, 6), 2).x(), CellsTop + 3 * Cell), outlineColour)
        << "3 to 10 June on Haus 'Möwe'";
    EXPECT_EQ(record().rect.Left, range(day(6, 3), day(6, 10), 2).Left);
    EXPECT_EQ(record().rect.Right, range(day(6, 3), day(6, 10), 2).Right);
    EXPECT_EQ(record().rect.Top, range(day(6, 3), day(6, 10), 2).Top);
}

// Another workstation's NetControl and this one's, on the same database.
class ChartDragLocksTest : public WithChartSessions<ChartDragTest> {
protected:
    void SetUp() override
    {
        ChartDragTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The table is created before the sessions open on this database.
        createTable(DBTables::NCA);
        openSessions();
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartDragLocksTest);

// The other session holds exactly the days and the object of booking 10. The first move step shows
// one message and drops the drag, so a further step finds no active booking and stays silent.
TEST_P(ChartDragLocksTest, ABookingLockedElsewhereEndsTheMoveWithAMessage)
{
    load();
    drag->setNetControl(own.get());
    ASSERT_TRUE(other->lockPeriod(day(6, 1), day(6, 8), 1));
    // Not painted after the press, so the pointer step comes before the first paint of the record.
    pressBooking(centre(day(6, 4), 0), 10, false);
    dragTo(centre(day(6, 6), 0));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, QStringLiteral("Buchung wird von anderem Brelvo benutzt!"));
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Plain);
    EXPECT_EQ(state().activeBookingId, -1);
    EXPECT_TRUE(state().borderRects.empty());
    dragTo(centre(day(6, 7), 0));
    EXPECT_EQ(dialogs.requests().size(), 1) << "the drag has ended";
    // A lock held by someone else is an ordinary answer and must not be logged as an error.
    EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
}

// A free booking can be dragged without a message. Asked from the other session, the period is not
// locked afterwards, so testing the lock does not keep other workstations out during the drag.
TEST_P(ChartDragLocksTest, AFreeBookingIsProbedAndLeftUnlocked)
{
    load();
    drag->setNetControl(own.get());
    pressBooking(centre(day(6, 4), 0), 10, false);
    dragTo(centre(day(6, 6), 0));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(state().activeBookingId, 10);
    EXPECT_TRUE(record().changed);
    EXPECT_FALSE(other->isPeriodLocked(day(6, 1), day(6, 8), 1)) << "the probe holds no lock";
    EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
}

} // namespace

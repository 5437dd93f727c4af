// The left press on the database engines: which drag it starts, the records it starts it with,
// the lock test against another workstation, and the search press.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "ChartRows.h"
#include "ChartSessions.h"
#include "chart/BelegungsPlanInteraction.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int Height = CellsTop + 4 * Cell;

TRect cellRect(int64_t date, int row)
{
    return range(date, date, row);
}

const QString HeldByOther = QStringLiteral("Buchung/Reservierung wird von \"OTHER/user\" bearbeitet!");

// Haus A: booking 10 from 1 to 8 June, booking 11 from 8 to 12 June (a changeover on 8 June).
// Haus B: booking 20 from 1 to 5 June. Haus C and D free.
class ChartMouseDownTest : public WithChartSessions<> {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::NC, DBTables::NCI, DBTables::NCA,
                              DBTables::NCE, DBTables::NCS})
            createTable(table);
        openTickedSessions();
        const QStringList names{"Haus A", "Haus B", "Haus C", "Haus D"};
        for (int i = 0; i < names.size(); ++i)
            insertRow(DBTables::RO, {{"N:ID", num(i + 1)}, {"NAME", names[i]}});
        addBooking(10, 1, day(6, 1), day(6, 8));
        addBooking(11, 1, day(6, 8), day(6, 12));
        addBooking(20, 2, day(6, 1), day(6, 5));
        DialogService::setInstance(&dialogs);
        chart = std::make_unique<ChartBench>(FakeApps({names}), 1, day(5, 10));
        press = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        press->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        press->setNetControl(own.get());
        chart->model.setInteraction(press.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        press.reset();
        chart.reset();
        WithChartSessions::TearDown();
    }

    void addBooking(int id, int object, int64_t start, int64_t end)
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end));
    }

    ChartInteractionState &state() { return chart->model.state(); }

    // The pointer rests on the point first, as a user's does, so the handles are those of its cell.
    void leftPress(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        press->MouseMove(Qt::NoButton, modifiers, point.x(), point.y());
        press->MouseDown(Qt::LeftButton, modifiers, point.x(), point.y());
    }

    // The drag a press left: the active booking, the kind of drag, the records.
    QString dragState()
    {
        const ChartInteractionState &s = state();
        QString kind = QStringLiteral("none");
        if (s.newRangeDrag)
            kind = QStringLiteral("new range");
        else if (s.resizing)
            kind = s.resizeArrival ? QStringLiteral("resize start") : QStringLiteral("resize end");
        return QStringLiteral("%1 %2, %3 records, current %4")
            .arg(kind)
            .arg(s.activeBookingId)
            .arg(s.borderRects.size())
            .arg(s.activeRectIndex);
    }

    RecordingDialogService dialogs;
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> press;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartMouseDownTest);

struct PressCase {
    const char *what;
    QPoint point;
    Qt::KeyboardModifiers modifiers;
    std::function<void(ChartInteractionState &)> before;
    QString drag;
};

TEST_P(ChartMouseDownTest, TheLeftPressStartsTheDragOfThePlacePressed)
{
    const auto none = [](ChartInteractionState &) {};
    const std::vector<PressCase> cases{
        {"a free day", centre(day(5, 20), 2), {}, none, "new range -8, 1 records, current 0"},
        {"a free day with Ctrl", centre(day(5, 20), 2), Qt::ControlModifier, none, "none -1, 0 records, current 0"},
        {"a free day after a Ctrl selection",
         centre(day(5, 20), 2),
         {},
         [](ChartInteractionState &s) {
             s.borderRects.resize(1);
             s.activeRectIndex = 1;
         },
         "none -1, 1 records, current 1"},
        {"a middle day", centre(day(6, 4), 0), {}, none, "none 10, 1 records, current 0"},
        {"a middle day with Ctrl", centre(day(6, 4), 0), Qt::ControlModifier, none, "none 10, 1 records, current 0"},
        {"a middle day while a drag runs",
         centre(day(6, 4), 0),
         {},
         [](ChartInteractionState &s) { s.lastDragCell.row = 2; },
         "none -1, 0 records, current 0"},
        {"a changeover day's left handle", leftPart(day(6, 8), 0), {}, none, "resize end 10, 1 records, current 0"},
        {"a changeover day's right handle", rightPart(day(6, 8), 0), {}, none, "resize start 11, 1 records, current 0"},
        {"a changeover day with Ctrl", rightPart(day(6, 8), 0), Qt::ControlModifier, none,
         "none 10, 1 records, current 0"},
        {"an arrival day's booked half", rightPart(day(6, 1), 1), {}, none, "resize start 20, 1 records, current 0"},
        {"an arrival day's free half", leftPart(day(6, 1), 1), {}, none, "new range -8, 1 records, current 0"},
        {"a departure day's booked half", leftPart(day(6, 5), 1), {}, none, "resize end 20, 1 records, current 0"},
        {"a departure day's free half", rightPart(day(6, 5), 1), {}, none, "new range -8, 1 records, current 0"},
        {"an arrival day's booked half with Ctrl", rightPart(day(6, 1), 1), Qt::ControlModifier, none,
         "none 20, 1 records, current 0"},
        {"the free half while a booking is active",
         leftPart(day(6, 1), 1),
         {},
         [](ChartInteractionState &s) { s.activeBookingId = 10; },
         "none 10, 0 records, current 0"},
    };
    for (const PressCase &c : cases) {
        state() = ChartInteractionState{};
        c.before(state());
        leftPress(c.point, c.modifiers);
        EXPECT_EQ(dragState(), c.drag) << c.what;
        EXPECT_EQ(state().mouseDownX, c.point.x()) << c.what;
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// A new range starts on the pressed cell with its polygon unset; a move's or resize's record waits
// for the outline drawing to place it on the booking.
TEST_P(ChartMouseDownTest, TheDragStartsWithItsRecord)
{
    leftPress(centre(day(5, 20), 2));
    ASSERT_EQ(state().borderRects.size(), 1u);
    const sBorderRect_t range = state().borderRects.front();
    EXPECT_EQ(range.rect, cellRect(day(5, 20), 2));
    for (const QPoint &point : range.points)
        EXPECT_EQ(point, QPoint(-1, -1));
    EXPECT_FALSE(range.placed || range.changed || range.markOnly);
    EXPECT_EQ(state().lastDragCell.column, columnOf(day(5, 20)));
    EXPECT_EQ(state().lastDragCell.row, 2);

    state() = ChartInteractionState{};
    leftPress(centre(day(6, 4), 0));
    ASSERT_EQ(state().borderRects.size(), 1u);
    EXPECT_EQ(state().borderRects.front().rect, (TRect{-1, 0, -1, -1}));
    chart->paint(Width, Height);
    const TRect placed = state().borderRects.front().rect;
    EXPECT_EQ(QList<int>({placed.Left, placed.Top, placed.Right}),
              QList<int>({cellRect(day(6, 1), 0).Left, cellRect(day(6, 1), 0).Top, cellRect(day(6, 8), 0).Right}))
        << "placed on the booking by the next paint";
}

// Right after go-to-booking the marking is the current record: a new range takes its place.
TEST_P(ChartMouseDownTest, ANewRangeAfterGoToBookingReplacesTheMarking)
{
    chart->model.setActiveRect(20);
    chart->paint(Width, Height);
    ASSERT_EQ(state().borderRects.size(), 1u);
    leftPress(centre(day(5, 20), 2));
    ASSERT_EQ(state().borderRects.size(), 1u);
    EXPECT_FALSE(state().borderRects.front().markOnly);
    EXPECT_EQ(state().borderRects.front().rect, cellRect(day(5, 20), 2));
    chart->paint(Width, Height);
    EXPECT_EQ(dragState(), "new range -8, 1 records, current 0");
}

// Each Ctrl click adds a selection record; the release steps the current record on.
TEST_P(ChartMouseDownTest, CtrlSelectionsAppendTheirRecords)
{
    leftPress(centre(day(6, 4), 0), Qt::ControlModifier);
    press->MouseUp(Qt::LeftButton, Qt::ControlModifier, centre(day(6, 4), 0).x(), centre(day(6, 4), 0).y());
    leftPress(centre(day(6, 3), 1), Qt::ControlModifier);
    EXPECT_EQ(dragState(), "none 20, 2 records, current 1");
}

// Another workstation's lock on the booking's period names its session and starts no drag; a
// lock whose session is gone holds nobody up.
TEST_P(ChartMouseDownTest, ALockOfAnotherSessionStopsTheDrag)
{
    ASSERT_TRUE(other->lockPeriod(day(6, 1), day(6, 8), 1));
    state().searchStartColumn = 3;
    leftPress(centre(day(6, 4), 0));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().front().text, HeldByOther);
    EXPECT_EQ(dragState(), "none -1, 0 records, current 0");
    EXPECT_EQ(state().lastDragCell.row, -1);
    EXPECT_EQ(state().searchStartColumn, -1);

    dialogs.clear();
    insertRow(
        DBTables::NCA,
        {{"N:START", num(day(6, 1))}, {"N:END", num(day(6, 5))}, {"N:RENTOBJECT", "2"}, {"LOCK", "gone-session"}});
    leftPress(centre(day(6, 3), 1));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(dragState(), "none 20, 1 records, current 0");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// In search mode a press on the day header starts the search period on its day; nothing else
// starts a drag.
TEST_P(ChartMouseDownTest, InSearchModeTheDayHeaderStartsTheSearch)
{
    chart->model.SetBookingType(5);
    const QPoint header(CellsLeft + Cell * 7 + 5, 50);
    press->MouseDown(Qt::LeftButton, Qt::ControlModifier, header.x(), header.y());
    EXPECT_FALSE(state().searching) << "not with Ctrl";
    leftPress(centre(day(5, 20), 2));
    EXPECT_FALSE(state().searching);
    EXPECT_EQ(dragState(), "none -1, 0 records, current 0");
    press->MouseDown(Qt::LeftButton, {}, header.x(), header.y());
    EXPECT_TRUE(state().searching);
    EXPECT_EQ(state().searchStartColumn, 7);
    EXPECT_EQ(state().searchEndColumn, 7);
    press->MouseDown(Qt::MiddleButton, {}, header.x() + Cell, header.y());
    EXPECT_EQ(state().searchStartColumn, 7) << "a search period already being dragged";
}

// The records a press starts carry the drag steps through to the release: a new range opens its
// dialog on the days drawn, a moved booking is stored on its new days.
TEST_P(ChartMouseDownTest, PressDragAndReleaseCommitTheDrag)
{
    FakeDialogs factory;
    press->setDialogFactory(&factory);
    const auto dragTo = [&](QPoint point) {
        press->MouseMove(Qt::LeftButton, {}, point.x(), point.y());
        chart->paint(Width, Height);
    };
    leftPress(centre(day(5, 20), 2));
    chart->paint(Width, Height);
    dragTo(centre(day(5, 21), 2));
    dragTo(centre(day(5, 23), 2));
    press->MouseUp(Qt::LeftButton, {}, centre(day(5, 23), 2).x(), centre(day(5, 23), 2).y());
    ASSERT_EQ(factory.openedRanges.size(), 1u);
    EXPECT_EQ(factory.openedRanges.front().dialog, "booking");
    EXPECT_EQ(factory.openedRanges.front().setup.arrival, day(5, 20));
    EXPECT_EQ(factory.openedRanges.front().setup.departure, day(5, 23));
    EXPECT_EQ(factory.openedRanges.front().setup.rentObjectName, "Haus C");

    chart->paint(Width, Height);
    leftPress(centre(day(6, 3), 1));
    chart->paint(Width, Height);
    dragTo(centre(day(6, 4), 1));
    dragTo(centre(day(6, 5), 1));
    press->MouseUp(Qt::LeftButton, {}, centre(day(6, 5), 1).x(), centre(day(6, 5), 1).y());
    const DBAdapter &d = DBAdapter::getInstance();
    ASSERT_TRUE(mainSql->Select(d.getTableName(DBTables::AS), d.getFieldName(DBTables::AS, "START_DATE"),
                                "WHERE " + d.getFieldName(DBTables::AS, "ID") + " = 20"));
    EXPECT_EQ(mainSql->getDataSet().field(0).asLargeInt(), day(6, 3)) << "moved on by two days";
    EXPECT_EQ(dragState(), "none -1, 0 records, current 0");
}

} // namespace

// The commits of a released drag on the database engines, with this workstation's and another
// one's NetControl: a new range opens its dialog under a period lock, a search marking opens the
// free-object search. The moved and resized bookings are in ChartMoveCommits_test.cpp.
#include "ChartMoveFixture.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Expected only when another workstation's lock overlaps the range. A collision with a stored
// booking shows no message in this table.
const QString Taken = QStringLiteral("Zeitraum schon belegt von anderem Brelvo!");

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartCommitsTest);

// One drawn outline and what addBooking() makes of it. A result of true doesn't mean a dialog
// opened: both collision kinds below return true with dialog false. Arrival and departure are
// compared only when a dialog is expected, so the other cases leave them at 0.
struct NewRangeCase {
    const char *what;
    TRect outline;
    std::function<void()> before;
    bool result;
    bool dialog;
    int64_t arrival;
    int64_t departure;
    QStringList messages;
    int redraws;
};

TEST_P(ChartCommitsTest, ANewRangeOpensItsDialogUnderALockOnlyWhenTheDaysAreFree)
{
    // Returns a closure, so the lock is taken when the case runs and not while the table is being
    // built. The dates are captured by value because the outer call has returned by then.
    const auto otherLocks = [this](int64_t from, int64_t to) {
        return [this, from, to] { ASSERT_TRUE(other->lockPeriod(from, to, 1)); };
    };
    // The id is derived from the type, so the allotment of type 3 becomes booking 53 on object 1.
    const auto stored = [this](int64_t from, int64_t to, int type) {
        return [this, from, to, type] { addBooking(50 + type, 1, from, to, type); };
    };
    // Ranges count nights, so the departure day is free for the next arrival. Against 7 to 10
    // June, a lock from 5 to 8 shares the night of the 7th and blocks, while one from 5 to 7 only
    // touches the first day and doesn't. In the backwards drag Left is greater than Right, yet
    // arrival and departure come out in order.
    const std::vector<NewRangeCase> cases{
        {"7 to 10 June", range(day(6, 7), day(6, 10), 0), {}, true, true, day(6, 7), day(6, 10), {}, 2},
        {"10 back to 7 June",
         {range(day(6, 10), day(6, 10), 0).Left, CellsTop, range(day(6, 7), day(6, 7), 0).Right, CellsTop + Cell},
         {},
         true,
         true,
         day(6, 7),
         day(6, 10),
         {},
         2},
        {"Left 110: two days before the first visible one",
         {110, CellsTop, range(day(5, 12), day(5, 12), 0).Right, CellsTop + Cell},
         {},
         true,
         true,
         day(5, 8),
         day(5, 12),
         {},
         2},
        {"a single day", range(day(6, 7), day(6, 7), 0), {}, false, false, 0, 0, {}, 0},
        {"another lock sharing a night",
         range(day(6, 7), day(6, 10), 0),
         otherLocks(day(6, 5), day(6, 8)),
         true,
         false,
         0,
         0,
         {Taken},
         0},
        {"another lock ending on the first day",
         range(day(6, 7), day(6, 10), 0),
         otherLocks(day(6, 5), day(6, 7)),
         true,
         true,
         day(6, 7),
         day(6, 10),
         {},
         2},
        {"a stored allotment sharing a night",
         range(day(6, 7), day(6, 10), 0),
         stored(day(6, 9), day(6, 12), 3),
         true,
         false,
         0,
         0,
         {},
         2},
        {"a stored cancellation sharing a night",
         range(day(6, 7), day(6, 10), 0),
         stored(day(6, 1), day(6, 8), 5),
         true,
         false,
         0,
         0,
         {},
         2},
        {"a booking departing on the first day",
         range(day(6, 7), day(6, 10), 0),
         stored(day(6, 1), day(6, 7), 1),
         true,
         true,
         day(6, 7),
         day(6, 10),
         {},
         2},
    };
    for (const NewRangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the bookings so that a row stored by one case can't collide with the range of
        // the next.
        ASSERT_TRUE(
            mainSql->Execute(QStringLiteral("DELETE FROM ") + DBAdapter::getInstance().getTableName(DBTables::AS)));
        // Cases without a setup hold an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.before)
            c.before();
        load();
        dialogs.clear();
        factory.openedRanges.clear();
        bool lockedWhileOpen = false;
        // Asks from the other workstation's side while the dialog is open, because the lock is
        // gone again once addBooking() returns. The callback refers to locals of this pass, so
        // each pass has to install its own.
        factory.whileOpen = [&](const FakeDialogs::OpenedRange &) {
            lockedWhileOpen = other->isPeriodLocked(c.arrival, c.departure, 1);
        };
        newRange(c.outline);
        EXPECT_EQ(drag->addBooking(), c.result);
        EXPECT_TRUE(state().borderRects.empty());
        EXPECT_EQ(state().activeRectIndex, 0);
        ASSERT_EQ(factory.openedRanges.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            const IChartDialogFactory::NewRangeSetup &setup = factory.openedRanges[0].setup;
            EXPECT_EQ(setup.arrival, c.arrival);
            EXPECT_EQ(setup.departure, c.departure);
            EXPECT_EQ(setup.rentObjectName, QStringLiteral("Haus A"));
            EXPECT_EQ(setup.rentObjectId, 1);
            EXPECT_TRUE(lockedWhileOpen) << "the other workstation sees the lock while the dialog is open";
        }
        EXPECT_EQ(messages(), c.messages);
        // The other workstation hears of the change even when a stored booking prevented the
        // dialog; only a refused lock and a single day stay silent.
        EXPECT_EQ(redrawsOfOther(), c.redraws);
        if (c.redraws > 0) {
            EXPECT_TRUE(chart->model.redrawFull()) << "the chart reloads";
        }
        // Releases both periods that otherLocks can have taken, whichever case ran. The count
        // after it then reaches zero only if addBooking() gave back its own lock as well.
        other->unlockPeriod(day(6, 5), day(6, 8), 1);
        other->unlockPeriod(day(6, 5), day(6, 7), 1);
        EXPECT_EQ(locks(), 0);
    }
    expectNoErrors();
}

TEST_P(ChartCommitsTest, ADialogThatThrowsStillGivesTheLockBack)
{
    load();
    // The exception leaves through addBooking(), so the lock, the two redraw events and the reload
    // flag checked below must all be handled on that path too.
    factory.whileOpen = [](const FakeDialogs::OpenedRange &) { throw std::runtime_error("dialog failed"); };
    newRange(range(day(6, 7), day(6, 10), 2));
    EXPECT_THROW(drag->addBooking(), std::runtime_error);
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(redrawsOfOther(), 2);
    EXPECT_TRUE(chart->model.redrawFull());
    ASSERT_EQ(factory.openedRanges.size(), 1u);
    EXPECT_EQ(factory.openedRanges[0].setup.rentObjectName, QStringLiteral("Haus 'Möwe'"));
    expectNoErrors();
}

TEST_P(ChartCommitsTest, AnUnknownRowObjectEndsWithoutLockOrEvent)
{
    // Rows count from 0 and the object ids here from 1, so row 3 loses its object 4 while the
    // chart can still be dragged on.
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + DBAdapter::getInstance().getTableName(DBTables::RO) +
                                 QStringLiteral(" WHERE ") +
                                 DBAdapter::getInstance().getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                 QStringLiteral(" = 4")));
    load();
    newRange(range(day(6, 7), day(6, 10), 3));
    EXPECT_TRUE(drag->addBooking());
    EXPECT_TRUE(factory.openedRanges.empty());
    EXPECT_EQ(redrawsOfOther(), 0);
    EXPECT_EQ(chart->model.repaintPending(), 1) << "the emptied selection is repainted";
    expectNoErrors();
}

struct ModeCase {
    int mode;
    const char *dialog; // nullptr: none
};

TEST_P(ChartCommitsTest, EachModeOpensItsDialogSetUp)
{
    const QString classes =
        miniDb({QStringLiteral("NAME"), QStringLiteral("STANDARD")}, {{QStringLiteral("Saison"), QStringLiteral("1")},
                                                                      {QStringLiteral("Neben"), QStringLiteral("0")},
                                                                      {QStringLiteral("Haupt"), QStringLiteral("1")}});
    addObject(5, QStringLiteral("Haus D"), {{QStringLiteral("PRICECLASSES"), classes}});
    load();
    // Puts the new object's name in the fourth row after the chart was loaded. The full redraw and
    // the paint have to follow before a range is drawn there, and the id 5 expected below shows
    // that the row now leads to the new object.
    chart->apps.groups[0][3] = QStringLiteral("Haus D");
    chart->model.setRedrawFull(true);
    chart->paint(Width, Height);
    const std::vector<ModeCase> cases{{1, "booking"}, {2, "reservation"}, {3, "allotment"}, {4, "block"}, {5, nullptr}};
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.mode);
        factory.openedRanges.clear();
        chart->model.SetBookingType(c.mode);
        newRange(range(day(6, 7), day(6, 10), 3));
        EXPECT_TRUE(drag->addBooking());
        // Mode 5 opens nothing, yet addBooking() still returns true.
        if (!c.dialog) {
            EXPECT_TRUE(factory.openedRanges.empty());
            continue;
        }
        ASSERT_EQ(factory.openedRanges.size(), 1u);
        const FakeDialogs::OpenedRange &opened = factory.openedRanges[0];
        EXPECT_EQ(opened.dialog, QString::fromLatin1(c.dialog));
        EXPECT_EQ(opened.setup.rentObjectId, 5);
        EXPECT_EQ(opened.setup.rentObjectName, QStringLiteral("Haus D"));
    }
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

} // namespace

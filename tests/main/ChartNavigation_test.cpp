/*
 * Drives the main form's navigation controls with real mouse and wheel events and compares the
 * calls that reach a recording chart. The year button's caption is the shared state: month
 * buttons, year arrows and the year menu count from it, while the clock supplies today's date.
 * Idle passes do the rest: they repeat a held day button, frame the month shown and open the
 * released reservations. Tests call start() first, then set the clock by hand and trigger each
 * idle pass themselves.
 */
#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "widgets/KxXPSpeedButton.h"
#include "widgets/ModalDialog.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// 15.03.2007 10:30 on the wall clock.
constexpr int64_t March15 = 1173954600;
// 29.02.2008 09:15.
constexpr int64_t LeapDay = 1204276500;

// The helpers reach into harness.mainForm and harness.chart, so they may only be used after
// start().
class ChartNavigation : public ::testing::Test {
protected:
    TMainForm &start(int64_t civilNow = March15, const QString &argument = QString())
    {
        // The time is set before the form starts, since the form takes the current year from it.
        harness.clock.setCivilSeconds(civilNow);
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start(argument);
        // Drops what the start itself told and called, so a test compares only its own actions.
        // The chart is checked because a start need not leave one.
        harness.dialogs.clear();
        if (harness.chart)
            harness.chart->calls.clear();
        return mainForm;
    }

    // An unknown name gives null, and the callers use the result unchecked.
    TKxXPSpeedButton *button(const QString &name) const
    {
        return harness.mainForm->findChild<TKxXPSpeedButton *>(name);
    }
    QString yearCaption() const { return button("BTN_YEAR")->caption(); }
    QStringList calls() const { return harness.chart->calls; }

    // One idle pass as the application would trigger it. The handler sets done to false when it
    // wants to be called again at once, so true means that nothing is left to repeat.
    bool idlePass() const
    {
        bool done = true;
        harness.mainForm->ApplicationEvents1Idle(done);
        return done;
    }

    // Names of the month buttons with a border, in calendar order, so that a list compares
    // directly.
    QStringList framedMonths() const
    {
        QStringList framed;
        for (int month = 1; month <= 12; ++month) {
            if (button(QStringLiteral("BTN_MONTH_%1").arg(month))->drawBorder())
                framed << QStringLiteral("BTN_MONTH_%1").arg(month);
        }
        return framed;
    }

    StartUpHarness harness;
};

struct DateCase {
    const char *name;
    int64_t now;
    const char *caption;
    const char *control;
    const char *captionAfter;
    const char *call;
};

// clang-format off
const DateCase dateCases[] = {
    {"MonthKeepsTheYear",          March15, "2008", "BTN_MONTH_2",      "2008", "setWorkDate(1201824000)"},
    {"DecemberOfTheCaptionsYear",  March15, "2009", "BTN_MONTH_12",     "2009", "setWorkDate(1259625600)"},
    {"YearForwardKeepsToday",      March15, "2010", "BTN_YEAR_FORWARD", "2011", "setWorkDate(1300147200)"},
    {"YearRewindKeepsToday",       March15, "2010", "BTN_YEAR_REWIND",  "2009", "setWorkDate(1237075200)"},
    {"HeuteKeepsTheTimeOfDay",     March15, "2012", "BTN_DAY_CURRENT",  "2007", "setWorkDate(1173954600)"},
    {"DayForward",                 March15, "2012", "BTN_DAY_FORWARD",  "2012", "ScrollX(1)"},
    {"DayRewind",                  March15, "2012", "BTN_DAY_REWIND",   "2012", "ScrollX(-1)"},
    {"LeapDayIntoACommonYear",     LeapDay, "2008", "BTN_YEAR_FORWARD", "2009", "setWorkDate(1235779200)"},
    {"LeapDayIntoALeapYear",       LeapDay, "2011", "BTN_YEAR_FORWARD", "2012", "setWorkDate(1330473600)"},
};
// clang-format on

class ChartNavigationDates : public ChartNavigation, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ChartNavigationDates, AControlWritesTheYearCaptionThenMovesTheChart)
{
    const DateCase &testCase = GetParam();
    start(testCase.now);
    // Where this differs from the clock's year, the result shows that the control counts from the
    // caption.
    button("BTN_YEAR")->setCaption(testCase.caption);
    QTest::mouseClick(button(testCase.control), Qt::LeftButton);
    EXPECT_EQ(yearCaption(), testCase.captionAfter);
    EXPECT_EQ(calls(), QStringList{testCase.call});
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Controls, ChartNavigationDates, ::testing::ValuesIn(dateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChartNavigation, TheYearMenuCountsFromTheCaptionAndOpensBelowTheYearButton)
{
    TMainForm &mainForm = start();
    auto *menu = mainForm.findChild<QMenu *>("YearMenu");
    ASSERT_NE(menu, nullptr);
    // Far enough from the screen's edges that the menu stands where it was asked to.
    mainForm.move(300, 50);
    button("BTN_YEAR")->setCaption("2009");
    QTest::mouseClick(button("BTN_YEAR"), Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    QStringList captions;
    for (const QAction *item : menu->actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // With caption 2009 the menu offers the five years after it and the five before it. The first
    // item takes its 2007 from the clock.
    EXPECT_EQ(captions, QStringList({"Akutelles Jahr (2007)", "-", "Jahr 2010", "Jahr 2011", "Jahr 2012", "Jahr 2013",
                                     "Jahr 2014", "-", "Jahr 2008", "Jahr 2007", "Jahr 2006", "Jahr 2005", "Jahr 2004",
                                     "-", "Abbrechen"}));
    const QWidget *year = button("BTN_YEAR");
    // The button's position within its parent is added to its own global origin, then the point
    // moves 25 pixels left and ends 5 above the lower edge.
    const QPoint expected =
        year->mapToGlobal(QPoint(year->geometry().left() - 25, year->geometry().top() + year->height() - 5));
    EXPECT_EQ(menu->pos(), expected);

    // The third year after 2009: 15.03.2012 at midnight. Triggering an action from code does not
    // close the menu, so it is hidden by hand.
    mainForm.findChild<QAction *>("TBYC03")->trigger();
    menu->hide();
    EXPECT_EQ(yearCaption(), "2012");
    EXPECT_EQ(calls(), QStringList{"setWorkDate(1331769600)"});
}

TEST_F(ChartNavigation, TheYearMenuGoesBackAndToTodayAtMidnight)
{
    TMainForm &mainForm = start();
    button("BTN_YEAR")->setCaption("2009");
    QTest::mouseClick(button("BTN_YEAR"), Qt::LeftButton);
    // TBYC01 to TBYC05 go forward and TBYC06 to TBYC10 go back, so the last is 2009 - 5 = 2004.
    // TBYC00 returns to the clock's year whatever the caption says. Its chart call is at 00:00,
    // unlike BTN_DAY_CURRENT, which keeps 10:30.
    mainForm.findChild<QAction *>("TBYC10")->trigger();
    EXPECT_EQ(yearCaption(), "2004");
    mainForm.findChild<QAction *>("TBYC00")->trigger();
    mainForm.findChild<QMenu *>("YearMenu")->hide();
    EXPECT_EQ(yearCaption(), "2007");
    // 15.03.2004 and 15.03.2007, both at 00:00.
    EXPECT_EQ(calls(), QStringList({"setWorkDate(1079308800)", "setWorkDate(1173916800)"}));
}

TEST_F(ChartNavigation, OnALeapDayTheYearMenuTakesThe28thOfACommonYear)
{
    // The caption is left as the start wrote it, 2008, so TBYC01 means 2009.
    TMainForm &mainForm = start(LeapDay);
    QTest::mouseClick(button("BTN_YEAR"), Qt::LeftButton);
    mainForm.findChild<QAction *>("TBYC01")->trigger();
    mainForm.findChild<QMenu *>("YearMenu")->hide();
    EXPECT_EQ(yearCaption(), "2009");
    EXPECT_EQ(calls(), QStringList{"setWorkDate(1235779200)"});
}

// A press at 1000 ms, idle passes at the given times, then the release. With speed 100, the pass
// at 1050 is too early, 1101 steps, 1150 is too early again and 1202 steps. Releasing inside adds
// the click's own step, which makes 3, and releasing outside leaves 2. Exactly 100 ms is not
// enough. With speed 0 a pass steps as soon as the clock has moved, so the second pass at 1001
// does nothing.
struct HoldCase {
    const char *name;
    int scrollSpeed;
    const char *control;
    QList<int64_t> passes;
    int64_t releaseAt;
    bool releasedInside;
    int steps;
};

// clang-format off
const HoldCase holdCases[] = {
    {"HeldAndReleasedInside",  100, "BTN_DAY_FORWARD", {1050, 1101, 1150, 1202}, 1250, true,  3},
    {"ShortClick",             100, "BTN_DAY_FORWARD", {1050},                   1080, true,  1},
    {"ReleasedOutside",        100, "BTN_DAY_FORWARD", {1050, 1101, 1150, 1202}, 1250, false, 2},
    {"ExactlyTheIntervalWaits", 100, "BTN_DAY_FORWARD", {1100},                  1150, false, 0},
    {"NoPauseStepsWhenTheClockMoved", 0, "BTN_DAY_FORWARD", {1000, 1001, 1001, 1003}, 1004, true, 3},
    {"RewindStepsBack",        100, "BTN_DAY_REWIND",  {1101, 1202},             1250, true,  3},
};
// clang-format on

class ChartNavigationHold : public ChartNavigation, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ChartNavigationHold, AHeldDayButtonStepsOncePerElapsedInterval)
{
    const HoldCase &testCase = GetParam();
    start();
    // Set after start(), so that nothing done there can replace it.
    AppSettings.scrollSpeed = testCase.scrollSpeed;
    TKxXPSpeedButton *day = button(testCase.control);
    // The press time is the base of the first interval, so the clock has to stand at 1000 before
    // the press.
    harness.clock.setMonotonicMs(1000);
    QTest::mousePress(day, Qt::LeftButton);
    for (const int64_t pass : testCase.passes) {
        harness.clock.setMonotonicMs(pass);
        EXPECT_FALSE(idlePass()) << "a held button keeps the idle passes coming";
    }
    harness.clock.setMonotonicMs(testCase.releaseAt);
    // A release at the centre completes a click, while one at (-5, -5) ends the press without it.
    QTest::mouseRelease(day, Qt::LeftButton, {}, testCase.releasedInside ? day->rect().center() : QPoint(-5, -5));
    // The pass after the release must report that it is finished. A step made here would show up
    // in the count below.
    EXPECT_TRUE(idlePass());

    const QString step = testCase.control == QLatin1String("BTN_DAY_REWIND") ? "ScrollX(-1)" : "ScrollX(1)";
    // The list holds the same call repeated steps times. With 0 it is empty, so no call at all is
    // allowed.
    EXPECT_EQ(calls(), QStringList(testCase.steps, step));
}

INSTANTIATE_TEST_SUITE_P(Presses, ChartNavigationHold, ::testing::ValuesIn(holdCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChartNavigation, TheMonthShownIsFramedAtTheNextIdlePass)
{
    start();
    EXPECT_TRUE(framedMonths().isEmpty()) << "before the chart has drawn no month is marked";
    harness.chart->shownMonth = 1;
    idlePass();
    EXPECT_EQ(framedMonths(), QStringList{"BTN_MONTH_1"});

    harness.chart->shownMonth = 2;
    // The frame still marks January: a new month shows only after an idle pass.
    EXPECT_EQ(framedMonths(), QStringList{"BTN_MONTH_1"});
    idlePass();
    EXPECT_EQ(framedMonths(), QStringList{"BTN_MONTH_2"});

    // While the month stays, the buttons are left alone.
    button("BTN_MONTH_7")->setDrawBorder(true);
    // July's frame, set by hand, survives because the month is the same as at the last pass. The
    // later change to 0 (no month) goes over all twelve buttons and removes it too.
    idlePass();
    EXPECT_EQ(framedMonths(), QStringList({"BTN_MONTH_2", "BTN_MONTH_7"}));

    harness.chart->shownMonth = 0;
    idlePass();
    EXPECT_TRUE(framedMonths().isEmpty());
}

// Sends one wheel event near the target's corner. Qt counts 120 per notch, and a positive angle
// turns away from the user. sendEvent() returns after handling, so the caller can check the result
// at once.
void turnWheel(QWidget *target, int angle)
{
    const QPointF inside(5, 5);
    QWheelEvent event(inside, target->mapToGlobal(inside), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TEST_F(ChartNavigation, TheWheelMovesAnEnabledRowScrollBarOneRowPerStep)
{
    TMainForm &mainForm = start();
    QScrollBar *rows = harness.chart->rows;
    rows->setRange(0, 10);
    rows->setValue(5);
    // Turning towards the user moves down the rows, so a negative angle raises the value.
    turnWheel(&mainForm, -120);
    EXPECT_EQ(rows->value(), 6);
    turnWheel(&mainForm, 120);
    EXPECT_EQ(rows->value(), 5);
    // A touchpad's small parts add up to a step.
    turnWheel(&mainForm, -60);
    EXPECT_EQ(rows->value(), 5);
    turnWheel(&mainForm, -60);
    EXPECT_EQ(rows->value(), 6);
    // Over the chart too.
    turnWheel(harness.chart, 240);
    EXPECT_EQ(rows->value(), 4);

    // A disabled bar ignores both directions. Unequal turns are used so that they could not cancel
    // out.
    rows->setEnabled(false);
    turnWheel(&mainForm, -120);
    turnWheel(&mainForm, 120 * 3);
    EXPECT_EQ(rows->value(), 4);
}

// The two settings, whether the chart reports reservations as due, and what follows. The chart is
// asked only with both settings on, and the dialog opens only if it then reports some:
// "BothAndNoneDue" asks but opens nothing.
struct ReleaseCase {
    const char *name;
    bool automatic;
    bool show;
    bool due;
    bool asked;
    bool opened;
};

// clang-format off
const ReleaseCase releaseCases[] = {
    {"NeitherSetting",    false, false, true,  false, false},
    {"ShownOnly",         false, true,  true,  false, false},
    {"AutomaticOnly",     true,  false, true,  false, false},
    {"BothAndDue",        true,  true,  true,  true,  true},
    {"BothAndNoneDue",    true,  true,  false, true,  false},
};
// clang-format on

class ChartNavigationRelease : public ChartNavigation, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ChartNavigationRelease, TheFirstIdlePassOpensTheReleasedReservationsOnceWhenDue)
{
    const ReleaseCase &testCase = GetParam();
    QList<int> options;
    // A plain dialog is enough here, but it needs this object name, because the runner's list is
    // compared by it.
    harness.registry.registerDialog(MenuRegistry::ReleasedReservations, [&options](QWidget *owner, int option) {
        options << option;
        auto dialog = std::make_unique<ModalDialog>(owner);
        dialog->setObjectName(QStringLiteral("TReservationDeleteForm"));
        return dialog;
    });
    // The settings are written before start(), which reads them.
    IniFile config(harness.folder.filePath("data/config.ini"));
    config.writeBool("SETTINGS", "RESERVATIONAUTOMATIC", testCase.automatic);
    config.writeBool("SETTINGS", "SHOWRESERVATIONS", testCase.show);
    start();
    harness.chart->reservationsDue = testCase.due;
    // Several passes show that the question and the dialog come only once. Events are processed
    // after each pass so that an opening queued by it can run.
    for (int pass = 0; pass < 3; ++pass) {
        idlePass();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(calls(), testCase.asked ? QStringList{"proceedAllFreeReservations"} : QStringList{});
    EXPECT_EQ(harness.runner.dialogsRun(), testCase.opened ? QStringList{"TReservationDeleteForm"} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Settings, ChartNavigationRelease, ::testing::ValuesIn(releaseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChartNavigation, InMaintenanceModeTheIdlePassDoesNothing)
{
    TMainForm &mainForm = start(March15, "/M");
    ASSERT_TRUE(mainForm.maintenanceMode());
    // Four seconds of holding would be far beyond an interval, yet the pass reports that it is
    // finished. The release lies outside the button so that it ends the press without a click.
    harness.clock.setMonotonicMs(1000);
    QTest::mousePress(button("BTN_DAY_FORWARD"), Qt::LeftButton);
    harness.clock.setMonotonicMs(5000);
    EXPECT_TRUE(idlePass()) << "no repetition keeps the passes coming";
    QTest::mouseRelease(button("BTN_DAY_FORWARD"), Qt::LeftButton, {}, QPoint(-5, -5));
}

} // namespace

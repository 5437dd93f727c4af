/*
 * Runs the real chart widget inside a window with its scroll bar and group selector, and checks
 * what a user would see or cause: pixels, focus, keys, group choice, timer scrolling and printing.
 * Input goes in as Qt events or signals, the widget passes it to its model or to a recording fake,
 * and the test reads the model, the fake, the settings or a picture. The clock is a shared
 * instance that has to be installed before the widget is created. Changes made through the model
 * reach the row count and the date list only with the next repaint.
 */
#include "ChartFakes.h"
#include "chart/BelegungsPlan.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "widgets/WidgetPictures.h"

#include <QHBoxLayout>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The chart hosted as the main window hosts it: the scroll bar at its left, both filling the
// client area.
struct ChartWindow {
    // The chart's parent is the central widget, which the window owns. The window is declared
    // after the apps, settings, host and interaction, so it is destroyed before them and takes the
    // chart along while the objects it refers to still exist.
    explicit ChartWindow(FakeApps fakeApps, QSize chartSize = {1200, 800}) : apps(std::move(fakeApps))
    {
        clock.setCivilSeconds(civilAt(2026, 3, 27, 12));
        Clock::setInstance(&clock);
        // Group 0 gets a placeholder text here, which the chart's own drawing later replaces.
        for (int group = 0; group < apps.groupCount(); ++group)
            host.combo.addItem(group == 0 ? QStringLiteral("<MAIN-GROUP>") : QStringLiteral("Gruppe %1").arg(group));
        auto *central = new QWidget(&window);
        auto *layout = new QHBoxLayout(central);
        // Without margins and spacing the chart gets the window's width less that of the scroll
        // bar.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        chart = new TBelegungsPlan(central, settings, apps, &host);
        // Edit requests and double clicks end up in the recording fake instead of opening
        // anything.
        chart->model().setInteraction(&interaction);
        layout->addWidget(chart->scrollBar());
        layout->addWidget(chart, 1);
        window.setCentralWidget(central);
        // The extra 16 pixels are room for the scroll bar, so that the chart itself has the
        // requested width.
        window.resize(chartSize.width() + 16, chartSize.height());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~ChartWindow() { Clock::setInstance(nullptr); }

    FakeApps apps;
    ManualClock clock;
    WorkstationSettings settings;
    FakeHost host;
    FakeInteraction interaction;
    QMainWindow window;
    TBelegungsPlan *chart = nullptr;
};

TEST(BelegungsPlan, EmptyChartOfThreeGroupsInTheMainWindow)
{
    ChartWindow hosted(FakeApps::sized({50, 10, 3}));
    TBelegungsPlan &chart = *hosted.chart;
    // The pixel and count checks below hold only for exactly this size.
    ASSERT_EQ(chart.size(), QSize(1200, 800));
    const QImage picture = pictureOf(chart);
    keepPicture(picture, QStringLiteral("chart_empty"));
    keepPicture(hosted.window.grab().toImage(), QStringLiteral("chart_empty_window"));
    EXPECT_EQ(chart.model().columnCount(), 52);
    // (800 - 80) / 20 = 36 rows fit, and with 50 objects the scroll bar can move 50 - 36 = 14 rows
    // down.
    EXPECT_EQ(chart.model().rowCount(), 36);
    EXPECT_EQ(rgbAt(picture, 160, 90), "255,255,255") << "inside a cell";
    // The grid line lies one pixel left of the first cell, which starts at x = 150.
    EXPECT_EQ(rgbAt(picture, 149, 90), "192,192,192") << "the first vertical line";
    EXPECT_EQ(rgbAt(picture, 160, 100), "192,192,192") << "a horizontal line";
    EXPECT_EQ(rgbAt(picture, 50, 50), rgbOf(clBtnFace)) << "names and headers come with their drawing";
    EXPECT_TRUE(chart.scrollBar()->isEnabled());
    EXPECT_EQ(chart.scrollBar()->maximum(), 14);
    EXPECT_EQ(chart.GetBookingType(), 1);
}

TEST(BelegungsPlan, AHundredPixelWideChartPaintsWithoutCells)
{
    ChartWindow hosted(FakeApps::sized({50}), {100, 400});
    // Below 170 pixels there is no room for a single day column. The real width is checked because
    // the window may not get as narrow as requested.
    ASSERT_LT(hosted.chart->width(), 150 + 20);
    const QImage picture = pictureOf(*hosted.chart);
    EXPECT_EQ(hosted.chart->model().columnCount(), 0);
    // The rows do not depend on the width: (400 - 80) / 20 = 16.
    EXPECT_EQ(hosted.chart->model().rowCount(), 16);
    // Only the name column: no white day cell anywhere.
    EXPECT_NE(rgbAt(picture, hosted.chart->width() - 1, 200), rgbText(Qt::white));
}

TEST(BelegungsPlan, RefillingTheGroupSelectorIsNoChoice)
{
    ChartWindow hosted(FakeApps::sized({5, 3}));
    hosted.chart->model().OnComboChange(1);
    // Both spies start after the choice, so they count only what the drawing itself triggers when
    // it rewrites the entries.
    QSignalSpy changes(&hosted.host.combo, &QComboBox::currentIndexChanged);
    QSignalSpy activations(&hosted.host.combo, &QComboBox::activated);
    pictureOf(*hosted.chart);
    EXPECT_EQ(hosted.host.combo.itemText(0), QStringLiteral("Alle Appartements"));
    EXPECT_EQ(hosted.host.combo.itemText(1), QStringLiteral("Gruppe 1"));
    EXPECT_EQ(hosted.host.combo.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(activations.count(), 0);
    EXPECT_EQ(hosted.chart->model().appGroup(), 1);
}

TEST(BelegungsPlan, EnterEditsOnlyAnActiveBooking)
{
    ChartWindow hosted(FakeApps::sized({5}));
    TBelegungsPlan &chart = *hosted.chart;
    chart.setFocus();
    // No booking is active yet, so the key must not ask for an edit.
    QTest::keyClick(&chart, Qt::Key_Return);
    EXPECT_TRUE(hosted.interaction.editedBookings.empty());
    chart.setActiveRect(42);
    QTest::keyClick(&chart, Qt::Key_Return);
    QTest::keyClick(&chart, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&chart, Qt::Key_Space);
    // Return and the keypad's Enter each edit booking 42, while the space bar adds nothing.
    EXPECT_EQ(hosted.interaction.editedBookings, (std::vector<int>{42, 42}));
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(hosted.interaction.doubleClicks, 1);
}

// Every press hands the focus to the rows' scroll bar while it is enabled; a selection record
// takes it back to the chart for its keys.
TEST(BelegungsPlan, APressFocusesTheEnabledScrollBar)
{
    for (const bool manyRows : {true, false}) {
        // 36 rows fit into the window, so 50 objects enable the scroll bar and 3 leave it
        // disabled.
        ChartWindow hosted(FakeApps::sized({manyRows ? 50 : 3}));
        TBelegungsPlan &chart = *hosted.chart;
        hosted.window.activateWindow();
        // A widget reports keyboard focus only while its window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hosted.window));
        ASSERT_EQ(chart.scrollBar()->isEnabled(), manyRows);
        chart.setFocus();
        QTest::mouseClick(&chart, Qt::MiddleButton, {}, QPoint(300, 300));
        EXPECT_EQ(chart.scrollBar()->hasFocus(), manyRows) << manyRows;
        // From here on a selection record exists, so the next press has to leave the focus on the
        // chart even when the scroll bar is enabled.
        chart.setActiveRect(42);
        QTest::mouseClick(&chart, Qt::RightButton, {}, QPoint(300, 300));
        EXPECT_TRUE(chart.hasFocus()) << manyRows;
    }
}

// The choice lives in the settings in memory; the file gets it with the next settings save.
TEST(BelegungsPlan, ChoosingAGroupInTheComboReturnsToTheFirstRow)
{
    QTemporaryDir folder;
    ChartWindow hosted(FakeApps::sized({50, 40, 3}));
    TBelegungsPlan &chart = *hosted.chart;
    chart.scrollBar()->setValue(5);
    EXPECT_EQ(chart.model().appStart(), 5);

    hosted.host.combo.setCurrentIndex(1); // a refill by the drawing is no choice
    EXPECT_EQ(chart.model().appGroup(), 0);
    // Qt sends this signal only for a choice made by the user, not for an index set by code, so
    // the test sends it by hand.
    emit hosted.host.combo.activated(2);
    EXPECT_EQ(chart.model().appGroup(), 2);
    EXPECT_EQ(chart.model().appStart(), 0);
    EXPECT_EQ(chart.scrollBar()->value(), 0);
    EXPECT_EQ(hosted.settings.appGroup, 2);
    QTest::qWait(1);
    chart.repaint();
    // The chosen group has three objects. All of them fit, which also disables the scroll bar.
    EXPECT_EQ(chart.model().rowCount(), 3);
    EXPECT_FALSE(chart.scrollBar()->isEnabled());

    const QString path = folder.filePath("config.ini");
    // Choosing a group must not write the file; only the explicit save below does.
    EXPECT_FALSE(QFile::exists(path));
    IniFile config(path);
    hosted.settings.save(config, chart.GetBookingType());
    // Read back through a second object, so the value comes from the file. The default of -1 would
    // reveal a missing entry.
    EXPECT_EQ(IniFile(path).readInteger("SETTINGS", "APPGROUP", -1), 2);
}

TEST(BelegungsPlan, TheAutoScrollTimerUsesTheChartsLastPointer)
{
    ChartWindow hosted(FakeApps::sized({5}));
    TBelegungsPlan &chart = *hosted.chart;
    EXPECT_EQ(chart.autoScrollTimer().interval(), 100);
    const int64_t before = chart.model().workDate();
    // Inside the last day column, 51, and the first row, where each tick scrolls one day forward.
    QTest::mouseMove(&chart, QPoint(150 + 51 * 20 + 5, 85));
    EXPECT_EQ(chart.lastPointer(), QPoint(150 + 51 * 20 + 5, 85));
    QSignalSpy ticks(&chart.autoScrollTimer(), &QTimer::timeout);
    // Started by hand, since no drag is going on. The tick has no position of its own and relies
    // on the one stored by the mouse move.
    chart.autoScrollTimer().start();
    ASSERT_TRUE(ticks.wait(1000));
    chart.autoScrollTimer().stop();
    // The wait ends after at least one tick. Multiplying by the count keeps the check valid if
    // more than one arrived.
    EXPECT_EQ(chart.model().workDate(), before + ticks.count() * SecondsPerDay);
}

TEST(BelegungsPlan, SettersForTheMainWindow)
{
    ChartWindow hosted(FakeApps::sized({5}));
    TBelegungsPlan &chart = *hosted.chart;
    chart.SetBookingType(4);
    // Reads the type through a plain widget pointer; without a widget the answer is -1.
    EXPECT_EQ(bookingTypeOf(&chart), 4);
    EXPECT_EQ(bookingTypeOf(nullptr), -1);
    chart.repaint();
    chart.setRedrawFull(true);
    EXPECT_TRUE(chart.model().redrawFull());
    chart.repaint();
    // The repaint uses up the request for a full redraw.
    EXPECT_FALSE(chart.model().redrawFull());
    chart.setWorkDate(civilAt(2026, 6, 1));
    chart.ScrollX(1);
    chart.repaint();
    // 1 June plus one scrolled day. The repaint before it fills the date list.
    EXPECT_EQ(*chart.model().dates().getItem(0), civilAt(2026, 6, 2));
}

// The chart printed on the printer the dialog leaves: a PDF file here, one the printer can or
// cannot write. A print that cannot start is told; one that can tells nothing.
TEST(BelegungsPlan, PrintingTellsAPrintThatCouldNotBeMade)
{
    const QTemporaryDir folder;
    // One print target and the exact messages the user must be told; an empty list means a silent
    // success.
    struct Case {
        const char *name;
        QString file;
        QStringList messages;
    };
    const QList<Case> cases{
        {"writable", folder.filePath("plan.pdf"), {}},
        {"unwritable folder", folder.filePath("fehlt/plan.pdf"), {"Der Belegungsplan konnte nicht gedruckt werden."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChartWindow hosted(FakeApps::sized({5}));
        RecordingDialogService dialogs;
        DialogService::setInstance(&dialogs);
        ScriptedModalRunner runner;
        ModalRunner::setInstance(&runner);
        // Takes the place of the user in the print dialog: it redirects the dialog's own printer
        // to the case's file and accepts. The step runs inside the print call below, so capturing
        // the loop's case by reference is fine.
        runner.addStep([&](QDialog &dialog) {
            QPrinter *printer = static_cast<QPrintDialog &>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(c.file);
            return int(QDialog::Accepted);
        });

        hosted.chart->print();

        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        QStringList told;
        for (const DialogRequest &request : dialogs.requests())
            told << request.text;
        EXPECT_EQ(told, c.messages);
        // A file that does not exist has size 0, so this expects a filled file exactly when no
        // message was shown.
        EXPECT_EQ(QFileInfo(c.file).size() > 0, c.messages.isEmpty());
    }
}

} // namespace

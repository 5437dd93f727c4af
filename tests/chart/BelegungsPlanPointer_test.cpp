/*
 * Drives the chart with a mouse pointer and checks cursor shape, hovered row and column, and when
 * auto-scroll stays off. One test sends real mouse events to a shown widget; the other calls the
 * pointer handling directly on a bench model with a timer of its own.
 */
#include "ChartFakes.h"
#include "chart/BelegungsPlan.h"
#include "chart/BelegungsPlanInteraction.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The control with its own pointer handling, on 20 objects from 27 March 2026, 1200 x 400.
struct PointerChart {
    // The clock is set before the chart is built, so the chart starts on a fixed day.
    PointerChart()
    {
        clock.setCivilSeconds(civilAt(2026, 3, 27, 12));
        Clock::setInstance(&clock);
        chart = std::make_unique<TBelegungsPlan>(nullptr, settings, apps, &host);
        chart->resize(1200, 400);
        chart->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    }
    ~PointerChart()
    {
        // The chart goes first, while the clock is still installed.
        chart.reset();
        Clock::setInstance(nullptr);
    }

    FakeApps apps = FakeApps::sized({20});
    ManualClock clock;
    WorkstationSettings settings;
    FakeHost host;
    std::unique_ptr<TBelegungsPlan> chart;
};

TEST(BelegungsPlanPointer, ThePointerShapesAndFramesFollowTheMouse)
{
    PointerChart hosted;
    TBelegungsPlan &chart = *hosted.chart;
    // Left of the cells at x = 150, level with row (130 - 80) / 20 = 2.
    QTest::mouseMove(&chart, QPoint(40, 130));
    EXPECT_EQ(chart.cursor().shape(), Qt::PointingHandCursor) << "names";
    EXPECT_EQ(chart.model().state().mouseOverRow, 2);
    QTest::mouseMove(&chart, QPoint(300, 5));
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor) << "month and year";
    EXPECT_EQ(chart.model().state().mouseOverRow, -1);
    // Column (215 - 150) / 20 = 3, row (95 - 80) / 20 = 0.
    QTest::mouseMove(&chart, QPoint(215, 95));
    EXPECT_EQ(chart.cursor().shape(), Qt::PointingHandCursor) << "a free cell";
    EXPECT_EQ(chart.model().state().mouseOverColumn, 3);
    EXPECT_EQ(chart.model().state().mouseOverRow, 0);
    EXPECT_EQ(chart.lastPointer(), QPoint(215, 95));
}

// Narrower than the names and one cell: the day area has no cells to scroll by.
TEST(BelegungsPlanPointer, ADayAreaWithoutCellsStartsNoAutoScroll)
{
    ChartBench bench(FakeApps::sized({3}));
    QTimer timer;
    BelegungsPlanInteraction pointer(bench.model, bench.settings, &bench.host, timer);
    // Only 10 pixels remain right of the names, less than one 20-pixel cell.
    bench.paint(160, 160);
    ASSERT_EQ(bench.model.columnCount(), 0);
    ASSERT_EQ(bench.model.resolveCoordBlockType(155, 90), ChartGeometry::Cells);
    pointer.MouseMove(Qt::LeftButton, {}, 155, 90);
    EXPECT_FALSE(timer.isActive());
}

} // namespace

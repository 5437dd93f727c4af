/*
 * Checks the texts the chart model writes to its host when the pointer is over a day header or an
 * object name, and the state it remembers about the last hint. Each test calls the hint methods
 * directly with pixel positions.
 */
#include "ChartFakes.h"

#include <gtest/gtest.h>

namespace {

// May 2026, 770 pixels wide: column 0 is 1 May, a holiday.
struct HintBench : ChartBench {
    // Painted here so the tests can use pixel positions at once: names end at 150, and 20-pixel
    // columns follow.
    HintBench() : ChartBench(FakeApps({{QStringLiteral("Haus A")}}), 1, civilAt(2026, 5, 1)) { paint(770, 160); }
};

TEST(ChartHints, HolidayHintOnlyWithShowHolidays)
{
    HintBench chart;
    chart.host.hintText = QStringLiteral("vorher");
    chart.model.state().lastHintBookingId = 12;
    chart.model.showHolidayHint(155, 50);
    EXPECT_EQ(chart.host.hintText, QStringLiteral("vorher")) << "SHOWHOLIDAYS off leaves the hint alone";
    EXPECT_EQ(chart.model.state().lastHintBookingId, 12);

    chart.settings.showHolidays = true;
    // No repaint is needed after the switch. x = 155 lies in column 0, x = 175 in column 1.
    chart.model.showHolidayHint(155, 50);
    EXPECT_EQ(chart.host.hintText, QStringLiteral("Maifeiertag"));
    EXPECT_EQ(chart.model.state().lastHintBookingId, -1);
    chart.model.showHolidayHint(175, 50);
    EXPECT_EQ(chart.host.hintText, QString()) << "2 May";
    chart.host.hintText = QStringLiteral("vorher");
    chart.model.showHolidayHint(10, 50);
    EXPECT_EQ(chart.host.hintText, QString()) << "no column under the pointer";
}

TEST(ChartHints, WithoutLoadedObjectsTheObjectHintIsEmptyAndAskedAgain)
{
    HintBench chart;
    chart.host.hintText = QStringLiteral("vorher");
    // Row 0 covers y = 80 to 99, so this points at the first name.
    chart.model.showAppHint(10, 90);
    EXPECT_EQ(chart.host.hintText, QString());
    EXPECT_EQ(chart.model.state().lastAppHintName, QString());
}

} // namespace

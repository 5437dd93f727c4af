#include "ChartFakes.h"
#include "widgets/WidgetPictures.h"

#include <gtest/gtest.h>

namespace {

constexpr int Cell = 20;
constexpr int Names = 150;

// The pixel near the lower left of a header band or cell of a column, away from its text.
std::string bandPixel(const QImage &picture, int column, int rowTop)
{
    return rgbAt(picture, Names + column * Cell + 2, rowTop + Cell - 3);
}

TEST(ChartHeaders, AViewAcrossNewYearShowsTwoMonthsAndThreeWeeks)
{
    ChartBench chart(FakeApps::sized({3}), 1, civilAt(2025, 12, 28));
    chart.paint(Names + 14 * Cell, 80 + 3 * Cell);
    const QImage &picture = chart.renderer.memBitmap();
    const ChartColors colors;
    EXPECT_EQ(chart.model.firstMonth(), 12);
    // Month row: December (even) in stripe 1, January (odd) in stripe 2 from 1 January on.
    EXPECT_EQ(bandPixel(picture, 0, 0), rgbOf(colors.colorStripe1));
    EXPECT_EQ(bandPixel(picture, 3, 0), rgbOf(colors.colorStripe1));
    EXPECT_EQ(bandPixel(picture, 4, 0), rgbOf(colors.colorStripe2));
    EXPECT_EQ(bandPixel(picture, 13, 0), rgbOf(colors.colorStripe2));
    // Week row: 28.12.2025 is in week 52 (even), 29.12 starts week 1 (odd), 5.1.2026 week 2.
    EXPECT_EQ(bandPixel(picture, 0, Cell), rgbOf(colors.colorSaturday));
    EXPECT_EQ(bandPixel(picture, 1, Cell), rgbOf(colors.colorSunday));
    EXPECT_EQ(bandPixel(picture, 7, Cell), rgbOf(colors.colorSunday));
    EXPECT_EQ(bandPixel(picture, 8, Cell), rgbOf(colors.colorSaturday));
    EXPECT_EQ(QDate(2025, 12, 28).weekNumber(), 52);
    // The grid: Sunday 28.12 and Saturday 3.1 filled, a Monday white, the grid line silver.
    const int top = 80;
    EXPECT_EQ(rgbAt(picture, Names + 0 * Cell + 10, top + 10), rgbOf(colors.colorSunday));
    EXPECT_EQ(rgbAt(picture, Names + 6 * Cell + 10, top + 10), rgbOf(colors.colorSaturday));
    EXPECT_EQ(rgbAt(picture, Names + 1 * Cell + 10, top + 10), rgbText(Qt::white));
    EXPECT_EQ(rgbAt(picture, Names + 1 * Cell - 1, top + 10), rgbText(QColor(192, 192, 192)));
    // The name rows alternate between the two stripes.
    EXPECT_EQ(rgbAt(picture, 3, top + 3), rgbOf(colors.colorStripe1));
    EXPECT_EQ(rgbAt(picture, 3, top + Cell + 3), rgbOf(colors.colorStripe2));
    keepPicture(picture, QStringLiteral("chart_new_year"));
}

// From 15.12.2026 at 1600 pixels: 70 columns up to 22.02.2027. Rosenmontag 2027 is on 8 February
// (column 55); this year's calendar would put it on 16 February (column 63).
TEST(ChartHeaders, EveryDayIsLookedUpInTheHolidaysOfItsOwnYear)
{
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        ChartBench chart(FakeApps::sized({2}), 1, civilAt(2026, 12, 15));
        chart.settings.showHolidays = shown;
        chart.paint(1600, 80 + 2 * Cell);
        ASSERT_EQ(chart.model.columnCount(), 70);
        EXPECT_EQ(civilDate(*chart.model.dates().getItem(69)), QDate(2027, 2, 22));
        const QImage &picture = chart.renderer.memBitmap();
        const int names = 200;
        const std::string holiday = rgbOf(ChartColors().colorHoliday);
        const auto cellPixel = [&](int column) { return rgbAt(picture, names + column * Cell + 10, 80 + 10); };
        EXPECT_EQ(chart.model.holidayName(55), shown ? QStringLiteral("Rosenmontag") : QString());
        EXPECT_EQ(chart.model.holidayName(63), QString());
        EXPECT_EQ(cellPixel(55), shown ? holiday : rgbText(Qt::white));
        EXPECT_EQ(cellPixel(63), rgbText(Qt::white));
        // 1 January 2027, a Friday, is a holiday; so is 25 December 2026.
        EXPECT_EQ(cellPixel(17), shown ? holiday : rgbText(Qt::white));
        EXPECT_EQ(cellPixel(10), shown ? holiday : rgbText(Qt::white));
        if (shown)
            keepPicture(picture, QStringLiteral("chart_holidays"));
    }
}

} // namespace

/*
 * Compares gradients, computed as lists of colour bands (start, length, colour), with exact
 * expected values, and finally checks the pixels painted from such a list. Colours go in as TColor
 * numbers with red in the lowest byte and come out as QRgb: 11232829 is 0xAB663D, so red 61, green
 * 102, blue 171. The tests go from a single gradient to a length split between two gradients and
 * then to painting. The split tests build on the rule that a gradient without length or without
 * colour difference has no bands.
 */
#include "widgets/BandGradient.h"
#include "widgets/GPanel.h"

#include <QPainter>
#include <gtest/gtest.h>

// Bands print as {start+length: red,green,blue}.
void PrintTo(const ColorBand &band, std::ostream *out)
{
    *out << "{" << band.start << "+" << band.length << ": " << qRed(band.color) << "," << qGreen(band.color) << ","
         << qBlue(band.color) << "}";
}

namespace {

ColorBand band(int start, int length, int red, int green, int blue)
{
    return ColorBand{start, length, qRgb(red, green, blue)};
}

TEST(FillBandGradient, HeaderOf376PixelsRunsItsFirstHalfInTwoPixelBands)
{
    // 188 pixels from (61, 102, 171) to (196, 208, 229): red differs by 135 steps.
    const QList<ColorBand> bands = FillBandGradient(188, 11232829, 15061188);

    // 188 pixels for 135 steps is more than one pixel a step, so the bands are 2 pixels long and
    // 188 / 2 = 94 of them fill the length.
    ASSERT_EQ(bands.size(), 94); // the 95th band would be 0 pixels long
    EXPECT_EQ(bands[0], band(0, 2, 61, 102, 171));
    EXPECT_EQ(bands[1], band(2, 2, 62, 103, 171));
    EXPECT_EQ(bands[2], band(4, 2, 63, 104, 172));
    EXPECT_EQ(bands[93], band(186, 2, 193, 206, 227)); // one step short of the middle colour
    for (qsizetype i = 0; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].start, 2 * i);
}

TEST(FillBandGradient, ButtonOf50By24FillsEachOfItsRowsWithABand)
{
    // 22 rows from (231, 234, 241) to (157, 170, 198): red falls by 74 steps, more than the rows.
    const QList<ColorBand> bands = FillBandGradient(22, 15854311, 13019805);

    // A band cannot be shorter than one pixel, so 74 steps over 22 rows make the colour jump: red
    // goes 231, 228, 225.
    ASSERT_EQ(bands.size(), 22);
    EXPECT_EQ(bands[0], band(0, 1, 231, 234, 241));
    EXPECT_EQ(bands[1], band(1, 1, 228, 232, 240));
    EXPECT_EQ(bands[2], band(2, 1, 225, 229, 238));
    EXPECT_EQ(bands[21], band(21, 1, 161, 174, 201));
}

struct ShortCase {
    const char *name;
    int length;
    TColor from;
    TColor to;
    QList<ColorBand> expected;
};

class FillBandGradientShort : public ::testing::TestWithParam<ShortCase> {};

TEST_P(FillBandGradientShort, GivesExactlyTheseBands)
{
    const ShortCase &c = GetParam();
    EXPECT_EQ(FillBandGradient(c.length, c.from, c.to), c.expected) << c.name;
}

// googletest accepts no spaces in test names, so the index names the case and its text appears in
// the failure message. From 0 to 10 over 3 pixels the shares 3.33 and 6.67 are cut to 3 and 6; a
// falling channel loses the same 3 and 6, giving 7 and 4, where rounding down would give 6 and 3.
INSTANTIATE_TEST_SUITE_P(
    Table, FillBandGradientShort,
    ::testing::Values(
        ShortCase{"zero length", 0, clBlack, toTColor(10, 0, 0), {}},
        ShortCase{"negative length", -3, clBlack, toTColor(10, 0, 0), {}},
        ShortCase{"equal colours", 10, toTColor(5, 6, 7), toTColor(5, 6, 7), {}},
        ShortCase{"one pixel shows colour A", 1, clBlack, toTColor(10, 0, 0), {band(0, 1, 0, 0, 0)}},
        ShortCase{"truncation stops short of B", 3, clBlack, toTColor(10, 0, 0),
                  {band(0, 1, 0, 0, 0), band(1, 1, 3, 0, 0), band(2, 1, 6, 0, 0)}},
        ShortCase{"falling channel truncates toward zero", 3, toTColor(10, 0, 0), clBlack,
                  {band(0, 1, 10, 0, 0), band(1, 1, 7, 0, 0), band(2, 1, 4, 0, 0)}},
        ShortCase{"few steps make wide bands, the last one shorter", 5, clBlack, toTColor(2, 0, 0),
                  {band(0, 3, 0, 0, 0), band(3, 2, 2, 0, 0)}},
        ShortCase{"largest channel sets the step", 2, toTColor(0, 100, 0), toTColor(1, 0, 4),
                  {band(0, 1, 0, 100, 0), band(1, 1, 0, 50, 2)}}),
    [](const ::testing::TestParamInfo<ShortCase> &info) { return "case" + std::to_string(info.index); });

TEST(FillBandGradient, SystemColourAndItsOwnRgbValueDrawNothing)
{
    // Different colour values that resolve to the same RGB: no channel differs.
    EXPECT_TRUE(FillBandGradient(50, clBtnFace, toTColor(vclColor(clBtnFace))).isEmpty());
    EXPECT_FALSE(FillBandGradient(50, clBtnFace, clBlack).isEmpty());
}

TEST(SplitBandGradient, OnePixelKeepsTheFirstSegmentAndSkipsTheSecond)
{
    // Half of one pixel truncates to 0, so this band appears only if the first segment is raised
    // to one pixel.
    EXPECT_EQ(splitBandGradient(1, 50, 11232829, 15061188, 11232829), QList<ColorBand>{band(0, 1, 61, 102, 171)});
}

TEST(SplitBandGradient, EqualFirstColoursLeaveTheFirstSegmentUndrawn)
{
    const QList<ColorBand> bands = splitBandGradient(100, 50, 11232829, 11232829, 15061188);
    ASSERT_FALSE(bands.isEmpty());
    // The second segment keeps its offset: pixels 0 to 49 have no band, so painting the list
    // leaves them as they were.
    EXPECT_EQ(bands.front().start, 50);
    EXPECT_EQ(bands.front().color, qRgb(61, 102, 171));
}

TEST(GradientPanelBands, VerticalSeparatorSplitsAt171AndCoversAll343Rows)
{
    const QList<ColorBand> bands = gradientPanelBands(343, 50, 11232829, 15191228, 11232829);

    int covered = 0;
    for (const ColorBand &b : bands) {
        EXPECT_EQ(b.start, covered) << "bands follow each other without a gap";
        covered += b.length;
    }
    EXPECT_EQ(covered, 343);
    const auto second = std::find_if(bands.begin(), bands.end(), [](const ColorBand &b) { return b.start >= 171; });
    ASSERT_NE(second, bands.end());
    // 343 * 50 / 100 is cut to 171, which leaves 172 rows; red falls by 127 steps there, hence
    // bands of 2 rows.
    EXPECT_EQ(*second, band(171, 2, 188, 204, 231));
}

TEST(GradientPanelBands, WholeLengthRunsFromColourOneToColourTwoWhateverColourThree)
{
    const QList<ColorBand> whole = gradientPanelBands(100, 100, clBlack, toTColor(100, 0, 0), toTColor(0, 0, 255));
    EXPECT_EQ(whole, FillBandGradient(100, clBlack, toTColor(100, 0, 0)));
}

TEST(PaintBands, FillsStripesAcrossTheGivenThickness)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Band starts count from the origin: the second band covers rows 2 and 3, and the thickness
    // covers columns 1 and 2.
    paintBands(painter, QPoint(1, 1), 2, GradientDirection::AlongY, {band(0, 1, 10, 0, 0), band(1, 2, 20, 0, 0)});
    painter.end();

    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(10, 0, 0));
    EXPECT_EQ(image.pixel(2, 3), qRgb(20, 0, 0));
    EXPECT_EQ(image.pixel(3, 2), qRgb(0, 0, 0)); // beyond the thickness
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
}

} // namespace

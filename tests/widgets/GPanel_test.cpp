/*
 * Checks TGPanel by drawing it into a picture and comparing single pixels with expected "r,g,b"
 * texts, after a first table of cases on the percent's limits. The gauge tests share a fixture
 * whose constructor sets up the panel, and each test then changes what it needs before drawing.
 * The percent divides the length inside the bevels into two gradients, colour 1 to 2 and then 2 to
 * 3, so the columns and rows probed follow from size, bevel width and percent. Pictures are
 * enlarged just for keeping; the checks read the unscaled one.
 */
#include "WidgetPictures.h"
#include "widgets/GPanel.h"

#include <gtest/gtest.h>

namespace {

struct PercentCase {
    int assigned;
    int readBack;
};

class GPanelPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(GPanelPercent, StaysWithinOneToHundred)
{
    TGPanel panel;
    panel.setPercent(GetParam().assigned);
    EXPECT_EQ(panel.percent(), GetParam().readBack);
}

// Values beyond either end are pulled to the nearest limit, so 0 and -5 read back as 1 and 150 as
// 100; the limits themselves and 50 pass unchanged.
INSTANTIATE_TEST_SUITE_P(Table, GPanelPercent,
                         ::testing::Values(PercentCase{0, 1}, PercentCase{-5, 1}, PercentCase{150, 100},
                                           PercentCase{1, 1}, PercentCase{50, 50}, PercentCase{100, 100}));

// The splash window's progress gauge as its form sets it.
class ProgressGauge : public ::testing::Test {
protected:
    ProgressGauge()
    {
        // The bevel takes one pixel on each side, which leaves 448 columns, x 1 to 448, for the
        // gradients.
        gauge.resize(450, 16);
        // Colours are numbers with red in the lowest byte: 13813181 is 210 * 65536 + 197 * 256 +
        // 189, read back as "189,197,210", and 9732467 is "115,129,148".
        gauge.setColor(13813181);
        gauge.setColor_1(9732467);
        gauge.setColor_2(13813181);
        gauge.setColor_3(clWhite);
        gauge.setPercent(1);
    }

    TGPanel gauge;
};

// One percent of 448 columns is 4.48, cut to 4: the dark ramp covers x 1 to 4 and the second
// segment begins at x 5 with colour 2.
TEST_F(ProgressGauge, AtOnePercentADarkRampOfFourPixelsThenPanelColourToWhite)
{
    const QImage picture = pictureOf(gauge);
    keepPicture(picture, QStringLiteral("gauge-1-percent"));

    EXPECT_EQ(rgbAt(picture, 0, 0), rgbOf(clBtnHighlight)) << "raised bevel, light side";
    EXPECT_EQ(rgbAt(picture, 449, 15), rgbOf(clBtnShadow)) << "raised bevel, shadow side";
    EXPECT_EQ(rgbAt(picture, 1, 1), "115,129,148");
    EXPECT_EQ(rgbAt(picture, 1, 14), "115,129,148");
    EXPECT_EQ(rgbAt(picture, 5, 8), "189,197,210") << "second segment starts 4 pixels in";
    EXPECT_EQ(rgbAt(picture, 448, 8), "254,254,254");
}

TEST_F(ProgressGauge, GrowingPercentStretchesTheDarkRamp)
{
    gauge.setPercent(50);
    const QImage picture = pictureOf(gauge);
    keepPicture(picture, QStringLiteral("gauge-50-percent"));

    // Half of 448 is 224, so the ramp fills x 1 to 224 and ends just short of colour 2, which
    // itself starts the next segment at x 225.
    EXPECT_EQ(rgbAt(picture, 1, 8), "115,129,148");
    EXPECT_EQ(rgbAt(picture, 224, 8), "187,195,208");
    EXPECT_EQ(rgbAt(picture, 225, 8), "189,197,210");
}

TEST_F(ProgressGauge, AtHundredPercentOneGradientIgnoresColourThree)
{
    gauge.setPercent(100);
    // Red would show at once if a second segment were still drawn.
    gauge.setColor_3(toTColor(255, 0, 0));
    const QImage picture = pictureOf(gauge);

    EXPECT_EQ(rgbAt(picture, 1, 8), "115,129,148");
    EXPECT_EQ(rgbAt(picture, 448, 8), "187,195,208");
}

TEST_F(ProgressGauge, InactiveLooksLikeAPlainPanelWithItsCaption)
{
    gauge.setActive(false);
    gauge.setCaption(QStringLiteral("WWWWWWWW"));
    const QImage picture = pictureOf(gauge);
    keepPicture(picture, QStringLiteral("gauge-inactive"));

    EXPECT_EQ(rgbAt(picture, 5, 8), "189,197,210");
    bool captionShown = false;
    // The place of the letters depends on the font, so one differing pixel in the middle third of
    // the row is enough.
    for (int x = 150; x < 300; ++x)
        captionShown = captionShown || rgbAt(picture, x, 8) != "189,197,210";
    EXPECT_TRUE(captionShown);
}

TEST_F(ProgressGauge, EqualFirstColoursShowThePanelInTheFirstSegment)
{
    // Colour 1 now equals colour 2, so the first segment has no gradient to draw and the red panel
    // colour shows there.
    gauge.setColor_1(13813181);
    gauge.setPercent(50);
    gauge.setColor(toTColor(255, 0, 0));
    const QImage picture = pictureOf(gauge);

    EXPECT_EQ(rgbAt(picture, 100, 8), "255,0,0");
    EXPECT_EQ(rgbAt(picture, 225, 8), "189,197,210");
}

TEST(GPanelSeparator, VerticalTwoPixelLineRunsDarkLightDark)
{
    TGPanel separator;
    separator.resize(2, 343);
    separator.setBevels({BevelCut::None, BevelCut::None, 1});
    separator.setColor(11232829);
    separator.setColor_1(11232829);
    separator.setColor_2(15191228);
    separator.setColor_3(11232829);
    separator.setHorizontal(false);
    // Without bevels all 343 rows count: half is 171.5, cut to 171, so row 171 is the first of the
    // second segment and has colour 2 exactly.
    separator.setPercent(50);
    const QImage picture = pictureOf(separator);
    keepPicture(picture.scaled(2 * 8, 343), QStringLiteral("gpanel-separator"));

    for (int x : {0, 1}) {
        EXPECT_EQ(rgbAt(picture, x, 0), "61,102,171");
        EXPECT_EQ(rgbAt(picture, x, 171), "188,204,231");
        EXPECT_EQ(rgbAt(picture, x, 342), "64,104,173");
    }
}

TEST(GPanelBevels, LoweredInnerAndRaisedOuterOfWidthTwoKeepTheGradientFourPixelsIn)
{
    TGPanel panel;
    panel.resize(60, 30);
    // Two bevels of width 2 take 4 pixels on each side, so of 60 columns the gradient keeps x 4 to
    // 55, and x 56 already belongs to the inner bevel's right side.
    panel.setBevels({BevelCut::Raised, BevelCut::Lowered, 2});
    panel.setColor_1(toTColor(200, 0, 0));
    panel.setColor_2(toTColor(0, 0, 200));
    const QImage picture = pictureOf(panel);
    keepPicture(picture.scaled(240, 120), QStringLiteral("gpanel-bevels"));

    EXPECT_EQ(rgbAt(picture, 4, 10), "200,0,0");
    EXPECT_EQ(rgbAt(picture, 3, 10), rgbOf(clBtnShadow)) << "lowered inner bevel: shadow at the left";
    EXPECT_EQ(rgbAt(picture, 2, 10), rgbOf(clBtnShadow));
    EXPECT_EQ(rgbAt(picture, 1, 10), rgbOf(clBtnHighlight)) << "raised outer bevel: light at the left";
    EXPECT_EQ(rgbAt(picture, 0, 10), rgbOf(clBtnHighlight));
    EXPECT_EQ(rgbAt(picture, 55, 25), "5,0,195");
    EXPECT_EQ(rgbAt(picture, 56, 25), rgbOf(clBtnHighlight));
}

} // namespace

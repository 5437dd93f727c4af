/*
 * Checks the painting of the wizard header and bevel by single pixels, with colours compared as
 * "r,g,b" text so that a failure is readable. The fixture gives a header of 376 by 60 with one
 * caption and one comment; the painting tests grab a picture of it and compare points whose place
 * follows from that size. The narrow header and the bevel are tested without the fixture.
 */
#include "WidgetPictures.h"
#include "widgets/XPWizardBevel.h"
#include "widgets/XPWizardHeader.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// In a header 60 high the band fills rows 0 to 54, the gradient rows 55 and 56, and the strip rows
// 57 to 59.
constexpr int GradientTopRow = 55;

// True when some pixel of the area has the colour: texts are checked for being there, not for
// their exact glyph shapes.
bool areaHasColour(const QImage &image, const QRect &area, QRgb color)
{
    // bottom() and right() are inclusive in QRect, so <= covers the area exactly; QRect(0, 0, 20,
    // 55) means x 0 to 19 and y 0 to 54. The area must lie inside the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

class WizardHeader : public ::testing::Test {
protected:
    WizardHeader()
    {
        // The second half of the gradient starts at 376 / 2 = 188; with another width the expected
        // gradient values no longer hold.
        header.resize(376, 60);
        header.addCaption(QStringLiteral("Gast anlegen"));
        header.addComment(QStringLiteral("Hier können Sie einen neuen Gast anlegen."));
    }

    TXPWizardHeader header;
};

TEST_F(WizardHeader, PaintsBandTextsStripAndTheThreeColourLine)
{
    const QImage picture = pictureOf(header);
    keepPicture(picture, QStringLiteral("wizard-header"));

    EXPECT_EQ(rgbAt(picture, 5, 5), "0,51,102");    // the band
    EXPECT_EQ(rgbAt(picture, 370, 30), "0,51,102"); // right end without glyph or symbol
    EXPECT_TRUE(areaHasColour(picture, QRect(20, 8, 120, 13), qRgb(255, 255, 255))) << "caption";
    EXPECT_TRUE(areaHasColour(picture, QRect(40, 21, 250, 34), qRgb(255, 255, 255))) << "comment";
    EXPECT_FALSE(areaHasColour(picture, QRect(0, 0, 20, 55), qRgb(255, 255, 255))) << "left margin stays clear";

    for (int row : {GradientTopRow, GradientTopRow + 1}) {
        EXPECT_EQ(rgbAt(picture, 0, row), "61,102,171");
        EXPECT_EQ(rgbAt(picture, 2, row), "62,103,171");
        EXPECT_EQ(rgbAt(picture, 187, row), "193,206,227");
        EXPECT_EQ(rgbAt(picture, 188, row), "196,208,229"); // the second half starts at the middle colour
        EXPECT_EQ(rgbAt(picture, 375, row), "64,104,173");
    }
    for (int row : {57, 58, 59})
        EXPECT_EQ(rgbAt(picture, 100, row), "61,102,171") << "strip row " << row;
}

TEST_F(WizardHeader, EqualBeginAndMiddleColoursLeaveTheStripColourInTheFirstHalf)
{
    // With equal begin and middle colours the first half gets no gradient, so column 100 shows the
    // strip colour, while column 188 keeps its usual value.
    header.setGradientBeginColor(WindowColor::GradientMiddle);
    header.setGradientMiddleColor(WindowColor::GradientMiddle);
    const QImage picture = pictureOf(header);

    EXPECT_EQ(rgbAt(picture, 100, GradientTopRow), "61,102,171");
    EXPECT_EQ(rgbAt(picture, 188, GradientTopRow), "196,208,229");
}

TEST_F(WizardHeader, ShowsThePagesEntryTheLastForAPageBeyondAndNothingForNone)
{
    header.setCaptions({"Erste", "Zweite"});
    // Page 3 is past the two captions and takes the last, while -1 falls back to the first.
    header.setPageNo(3);
    EXPECT_EQ(header.shownCaption(), "Zweite");
    header.setPageNo(-1);
    EXPECT_EQ(header.shownCaption(), "Erste");

    header.setCaptions({});
    header.setComments({});
    EXPECT_EQ(header.shownCaption(), "");
    EXPECT_EQ(header.shownComment(), "");
}

TEST_F(WizardHeader, SymbolKeepsItsFirstCharacterAndShowsInAHighlightedBox)
{
    header.setSymbol(QStringLiteral("AB"));
    EXPECT_EQ(header.symbol(), "A");

    const QImage picture = pictureOf(header);
    keepPicture(picture, QStringLiteral("wizard-header-symbol"));
    EXPECT_EQ(rgbAt(picture, 326, 5), rgbOf(clHighlight));
    EXPECT_EQ(rgbAt(picture, 370, 54), rgbOf(clHighlight));
    // The box ends at column 370, leaving 371 to 375 of the 376 columns to the band.
    EXPECT_EQ(rgbAt(picture, 371, 30), "0,51,102");
}

TEST_F(WizardHeader, GlyphStandsAsFarFromTheRightAsFromTheTopAndHidesTheSymbol)
{
    QImage glyph(20, 20, QImage::Format_RGB32);
    glyph.fill(qRgb(255, 0, 0));
    // The bottom-left pixel sets which colour counts as transparent, so the pixel at 5, 5 vanishes
    // too. On the header they lie at 336 + 0, 20 + 19 and at 336 + 5, 20 + 5.
    glyph.setPixel(0, 19, qRgb(0, 255, 0)); // bottom-left: the transparent colour
    glyph.setPixel(5, 5, qRgb(0, 255, 0));
    header.setGlyph(glyph);
    header.setSymbol(QStringLiteral("X"));

    const QImage picture = pictureOf(header);
    keepPicture(picture, QStringLiteral("wizard-header-glyph"));
    // (60 - 20) / 2 = 20 from the top, so 20 from the right edge: x 336..355, y 20..39.
    EXPECT_EQ(rgbAt(picture, 336, 20), "255,0,0");
    EXPECT_EQ(rgbAt(picture, 355, 39), "255,0,0");
    EXPECT_EQ(rgbAt(picture, 341, 25), "0,51,102") << "transparent pixel shows the band";
    EXPECT_EQ(rgbAt(picture, 336, 39), "0,51,102");
    EXPECT_EQ(rgbAt(picture, 335, 20), "0,51,102");
    EXPECT_EQ(rgbAt(picture, 326, 5), "0,51,102") << "no symbol box";
}

TEST(WizardHeaderNarrow, OnePixelWideShowsOnlyTheFirstSegmentsColour)
{
    TXPWizardHeader header;
    header.resize(1, 60);
    EXPECT_EQ(rgbAt(pictureOf(header), 0, GradientTopRow), "61,102,171");
}

TEST(WizardBevel, ThreeRowsOfStripAboveTwoRowsOfGradient)
{
    TXPWizardBevel bevel;
    bevel.resize(376, 5);
    const QImage picture = pictureOf(bevel);
    // Only the kept copy is enlarged, to 752 by 40; the checks below read the unscaled picture.
    keepPicture(picture.scaled(376 * 2, 5 * 8), QStringLiteral("wizard-bevel"));

    for (int row : {0, 1, 2})
        EXPECT_EQ(rgbAt(picture, 187, row), "61,102,171") << "row " << row;
    for (int row : {3, 4}) {
        EXPECT_EQ(rgbAt(picture, 187, row), "193,206,227") << "row " << row;
        EXPECT_EQ(rgbAt(picture, 188, row), "196,208,229") << "row " << row;
    }
}

} // namespace

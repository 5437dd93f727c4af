/*
 * Pins how the accompanying note turns padded digit strings into printed sums, then paints one
 * whole note into an image and looks for ink at pixel level. The formatters are checked by tables,
 * the drawing only by which areas carry ink and which stay white.
 */
#include "owners/DTABegleitzettel.h"

#include "widgets/WidgetPictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(DTABegleitzettel, AmountSumsInEuros)
{
    // The input is a count of cents padded to thirteen digits. Leading zeros go, the last two
    // digits follow the comma and at least one euro digit stays: 133506 gives "1.335,06", 5 gives
    // "0,05".
    const struct {
        QString cents;
        QString printed;
    } cases[] = {
        {"0000000133506", "1.335,06"}, {"0000000000050", "0,50"},
        {"0000000000005", "0,05"},     {"0000000000100", "1,00"},
        {"0000000012345", "123,45"},   {"0012345678901", "123.456.789,01"},
        {"0000000100000", "1.000,00"}, {"9999999999999", "99.999.999.999,99"},
    };
    for (const auto &[cents, printed] : cases)
        EXPECT_EQ(DTABegleitzettel::formatAmountSum(cents), printed) << cents.toStdString();
}

TEST(DTABegleitzettel, CheckSumsInGroupsOfThree)
{
    // Check sums have seventeen digits and no decimals, so points are counted from the last digit:
    // 12345 gives "12.345", while 999 gets none.
    const struct {
        QString digits;
        QString printed;
    } cases[] = {
        {"00000000080081097", "80.081.097"}, {"00000001234671366", "1.234.671.366"}, {"00000000000012345", "12.345"},
        {"00000000000000999", "999"},        {"00000000012345678", "12.345.678"},
    };
    for (const auto &[digits, printed] : cases)
        EXPECT_EQ(DTABegleitzettel::formatCheckSum(digits), printed) << digits.toStdString();
}

TEST(DTABegleitzettel, PictureOfTheNote)
{
    // A4 in the note's units, shown at 40 %.
    constexpr double Scale = 0.4;
    // 840 by 1188 pixels; the painter's scale lets the drawing keep to the note's own units.
    QImage picture(qRound(2100 * Scale), qRound(2970 * Scale), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(Scale, Scale);
    DTABegleitzettel::draw(painter, {"Kreissparkasse Nordsee", "21750000", "532013000", "Agentur Seeblick GmbH",
                                     "Husum", "15031407", "DTAUS1", "15.03.2025", "3", "0000000133506",
                                     "00000001234671366", "00000000080081097"});
    painter.end();
    keepPicture(picture, "DTABegleitzettel");
    // The title stands at (200, 340) and no line reaches the right half of the margin beyond 1500.
    const auto inked = [&picture](int left, int top, int right, int bottom) {
        // Right and bottom are exclusive: 200 to 600 covers the pixel columns 80 to 239. Any shade
        // other than pure white counts as ink.
        for (int y = qRound(top * Scale); y < qRound(bottom * Scale); ++y)
            for (int x = qRound(left * Scale); x < qRound(right * Scale); ++x)
                if (picture.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(200, 340, 600, 420));
    EXPECT_FALSE(inked(0, 0, 190, 2970));
    EXPECT_FALSE(inked(1520, 0, 2100, 2970));
}

} // namespace

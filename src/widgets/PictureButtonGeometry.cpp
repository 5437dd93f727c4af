/*
 * Turns a button's size into the places the painter fills and into the size automatic sizing asks
 * for, without any state or drawing.
 */
#include "widgets/PictureButtonGeometry.h"

namespace PictureButtonGeometry {

namespace {
constexpr int AutoSizeGap = 4;
}

QPoint centredPicture(const QSize &button, const QSize &picture, int leftMargin, int topMargin)
{
    // A picture larger than the button starts at a negative position and is cut on both sides: 25
    // pixels in 20 start at -2.
    return QPoint((button.width() - picture.width()) / 2 + leftMargin,
                  (button.height() - picture.height()) / 2 + topMargin);
}

QPoint captionTopLeft(const QSize &button, const QSize &text, int leftMargin, int topMargin)
{
    return centredPicture(button, text, leftMargin, topMargin);
}

std::array<QPoint, 4> outerCorners(const QSize &button)
{
    const int right = button.width() - 1;
    const int bottom = button.height() - 1;
    return {QPoint(0, 0), QPoint(0, bottom), QPoint(right, 0), QPoint(right, bottom)};
}

std::array<QPoint, 4> innerCorners(const QSize &button)
{
    const int right = button.width() - 2;
    const int bottom = button.height() - 2;
    return {QPoint(1, 1), QPoint(1, bottom), QPoint(right, 1), QPoint(right, bottom)};
}

HoverFrame hoverFrame(const QSize &button)
{
    const int w = button.width();
    const int h = button.height();
    // For a 20 by 10 button the top line covers x 3 to 16 in row 2.
    return HoverFrame{
        {QRect(3, 2, w - 6, 1), QRect(3, h - 3, w - 6, 1), QRect(2, 3, 1, h - 6), QRect(w - 3, 3, 1, h - 6)},
        {QPoint(3, 3), QPoint(3, h - 4), QPoint(w - 4, 3), QPoint(w - 4, h - 4)}};
}

QSize autoSized(const QSize &button, const QSize &picture)
{
    if (picture.isEmpty())
        return button;
    // Width and height are judged separately: a 20 by 20 button with a 24 by 16 picture becomes 28
    // by 20. Applying the same picture again changes nothing, as 24 is now below 28.
    return QSize(picture.width() >= button.width() ? picture.width() + AutoSizeGap : button.width(),
                 picture.height() >= button.height() ? picture.height() + AutoSizeGap : button.height());
}

} // namespace PictureButtonGeometry

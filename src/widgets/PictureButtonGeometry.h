#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

// Where the picture buttons draw their parts; plain functions of the button's size.
namespace PictureButtonGeometry {

// A picture centred in the button (halves truncated toward zero), moved by its margins.
QPoint centredPicture(const QSize &button, const QSize &picture, int leftMargin, int topMargin);
// The caption's top-left corner: centred by its width and line height, moved by the text margins.
QPoint captionTopLeft(const QSize &button, const QSize &text, int leftMargin, int topMargin);

// The four corner pixels, set to the parent's colour to round the button.
std::array<QPoint, 4> outerCorners(const QSize &button);
// The four pixels diagonally inside them, set to the line colour while the border is drawn.
std::array<QPoint, 4> innerCorners(const QSize &button);

// The hover frame: four one-pixel lines two pixels inside the edge, and four corner pixels.
struct HoverFrame {
    std::array<QRect, 4> lines;
    std::array<QPoint, 4> corners;
};
HoverFrame hoverFrame(const QSize &button);

// The button grown to a picture that is at least as wide or high: the picture's size plus 4.
QSize autoSized(const QSize &button, const QSize &picture);

} // namespace PictureButtonGeometry

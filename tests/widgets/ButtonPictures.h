#pragma once

#include <QCursor>
#include <QImage>

// Small solid pictures, one colour each, to tell which picture a button shows.
inline QImage solidPicture(QRgb color, int side = 10)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

inline const QRgb NormalColour = qRgb(200, 0, 0);
inline const QRgb OverColour = qRgb(0, 160, 0);
inline const QRgb PressedColour = qRgb(0, 0, 200);
inline const QRgb DisabledColour = qRgb(120, 120, 120);
inline const QRgb BorderColour = qRgb(220, 220, 0);
inline const QRgb BorderOverColour = qRgb(0, 200, 200);

// A window shown under the mouse greets the widget there with a hover that no later move takes
// back: tests start with the mouse in a corner of the screen that no test window covers.
inline void moveMouseAwayFromEveryWindow()
{
    QCursor::setPos(790, 590);
}

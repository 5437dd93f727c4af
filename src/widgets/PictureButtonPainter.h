#pragma once

#include "widgets/DialogFont.h"
#include "widgets/PictureButtonTypes.h"
#include "widgets/VclColor.h"

#include <QImage>
#include <QString>

class QPainter;

// The picture buttons' default colours: a light-to-darker blue-grey gradient.
namespace PictureButtonColor {
inline constexpr TColor Start = 15854311;     // red 231, green 234, blue 241
inline constexpr TColor End = 13019805;       // red 157, green 170, blue 198
inline constexpr TColor Line = 14007214;      // red 174, green 187, blue 213
inline constexpr TColor InnerLine = 11363412; // red 84, green 100, blue 173
inline constexpr TColor Down = 11957863;      // red 103, green 118, blue 182
} // namespace PictureButtonColor

// Everything one paint of a picture button needs, the pictures already chosen for its state.
struct PictureButtonFace {
    TButtonStates state = bsNormal;
    bool enabled = true;
    bool transparent = false; // no background fill and no gradient
    bool drawBorder = true;   // the outline and the inner corner pixels
    bool drawDownState = true;
    bool drawInnerHover = true;
    TColor startColor = PictureButtonColor::Start;
    TColor endColor = PictureButtonColor::End;
    TColor lineColor = PictureButtonColor::Line; // the line colour in use
    TColor innerLineColor = PictureButtonColor::InnerLine;
    TColor downColor = PictureButtonColor::Down;
    QColor parentColor;
    QImage normalPicture;
    QImage overPicture;
    QImage pressedPicture;
    QImage disabledPicture;
    TImageMargins margins;
    TImageDrawingPriority priority;
    QString caption;
    VclFont font;
    int textLeftMargin = 0;
    int textTopMargin = 0;
};

// Background, hover frame, pressed background, the pictures of the state and the caption.
void paintPictureButton(QPainter &painter, const QSize &size, const PictureButtonFace &face);
// A button held down: only the pressed background and the caption.
void paintButtonHeldDown(QPainter &painter, const QSize &size, const PictureButtonFace &face);

#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// A colour in the stored colour layout: 0x00BBGGRR (low byte red), or a system colour with the
// high byte 0x80 and the system colour's index in the low byte.
using TColor = quint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clBtnHighlight = 0x80000014;

// The window colours shared by the dialogs, the dialog host and the service windows.
namespace WindowColor {
inline constexpr TColor Panel = 11232829;  // medium blue: red 61, green 102, blue 171
inline constexpr TColor DarkBar = 6697728; // header band: red 0, green 51, blue 102
inline constexpr TColor GradientBegin = 11232829;
inline constexpr TColor GradientMiddle = 15061188; // red 196, green 208, blue 229
inline constexpr TColor GradientEnd = 11232829;
} // namespace WindowColor

constexpr bool isSystemColor(TColor color)
{
    return (color & 0xFF000000u) == 0x80000000u;
}

// The colour's current RGB value; system colours take the application palette's value for the
// matching role (black for an index without one).
QColor vclColor(TColor color);

// The TColor of an RGB value.
constexpr TColor toTColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}
TColor toTColor(const QColor &color);

// Fills the widget's background with the colour, as a VCL control's Color does.
void setBackgroundColor(QWidget &widget, TColor color);

#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// Where the wizard header and the bevel put their parts; plain functions of the control's size.
namespace WizardHeaderGeometry {

inline constexpr int DefaultHeaderHeight = 60;
inline constexpr int DefaultBevelHeight = 5;
inline constexpr int StripHeight = 5;
inline constexpr int GradientThickness = 2;
inline constexpr int GradientPosition = 50; // percent of the width where the middle colour sits

// The entry shown for the page: the page's own, the last one for a page beyond the list, the
// first one for a negative page, nothing for an empty list.
QString pageText(const QStringList &entries, int pageNo);

// The caption's line: the client area less 20 on the left, 8 on top, 60 on the right, 5 below.
QRect captionRect(const QRect &client);
// The comment's area: below the caption line (its font's line height), 20 further right.
QRect commentArea(const QRect &captionRect, int captionLineHeight);
// How far the comment moves down to sit centred in its area (up when it is taller).
int commentOffset(const QRect &commentArea, int commentHeight);

// The highlighted box of the symbol at the right end.
QRect symbolBox(const QRect &client);
// The glyph's top-left corner: as far from the right edge as from the top.
QPoint glyphOrigin(const QRect &client, int headerHeight, const QSize &glyph);
// The glyph with every pixel of its bottom-left pixel's colour left out.
QImage transparentGlyph(const QImage &glyph);

// The solid strip along the bottom edge, and the top of the gradient line in the header and bevel.
QRect stripRect(const QSize &size);
int headerGradientTop(int height);
int bevelGradientTop(int height);

// The symbol keeps only its first character.
QString firstCharacter(const QString &text);

} // namespace WizardHeaderGeometry

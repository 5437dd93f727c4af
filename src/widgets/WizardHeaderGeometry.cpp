/*
 * Computes text choices, rectangles and the glyph image for the wizard header and bevel from its
 * arguments alone, keeping no state. QRect's right() is the last pixel inside, so right() + 1
 * stands for the edge.
 */
#include "widgets/WizardHeaderGeometry.h"

#include <algorithm>

namespace WizardHeaderGeometry {

QString pageText(const QStringList &entries, int pageNo)
{
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (entries.isEmpty())
        return {};
    return entries.at(std::clamp<qsizetype>(pageNo, 0, entries.size() - 1));
}

QRect captionRect(const QRect &client)
{
    return client.adjusted(20, 8, -60, -5);
}

QRect commentArea(const QRect &captionRect, int captionLineHeight)
{
    return captionRect.adjusted(20, captionLineHeight, 0, 0);
}

int commentOffset(const QRect &commentArea, int commentHeight)
{
    return (commentArea.height() - commentHeight) / 2;
}

QRect symbolBox(const QRect &client)
{
    // A client 400 wide from x = 0 gives a box from x = 350 to 394.
    return QRect(QPoint(client.right() + 1 - 50, client.top() + 5), QPoint(client.right() - 5, client.bottom() - 5));
}

QPoint glyphOrigin(const QRect &client, int headerHeight, const QSize &glyph)
{
    const int top = (headerHeight - glyph.height()) / 2;
    // A 48 by 48 glyph in a header 60 high and 400 wide gets top 6 and x = 400 - 48 - 6 = 346.
    return QPoint(client.right() + 1 - glyph.width() - top, top);
}

QImage transparentGlyph(const QImage &glyph)
{
    // This format stores each pixel as one QRgb, which the cast of the scan line below relies on.
    QImage result = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparentColor = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        std::replace(line, line + result.width(), transparentColor, qRgba(0, 0, 0, 0));
    }
    return result;
}

QRect stripRect(const QSize &size)
{
    return QRect(0, size.height() - StripHeight, size.width(), StripHeight);
}

int headerGradientTop(int height)
{
    return height - StripHeight;
}

int bevelGradientTop(int height)
{
    return height - GradientThickness;
}

QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two QChars, which must stay together.
    return text.left(text.at(0).isHighSurrogate() ? 2 : 1);
}

} // namespace WizardHeaderGeometry

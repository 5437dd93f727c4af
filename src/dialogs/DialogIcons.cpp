/*
 * Paints the dialogs' pictures in code: a black disc with one of ten outlined figures, and a
 * narrow strip with a colour fade. icon() gets the figure's path from symbol() by number, and each
 * figure function builds its path in the picture's pixel coordinates. Line figures pass through
 * widened(), so that one pen can outline every figure alike. Nothing is cached: each call paints a
 * new pixmap and, as QPixmap requires, needs the GUI application to exist.
 */
#include "dialogs/DialogIcons.h"

#include "widgets/VclColor.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <QtMath>

namespace DialogIcons {

namespace {

// The disc, the glyphs and the pin follow this point, while the other figures have fixed
// coordinates around 47.5 (the cross runs from 30 to 65). A changed Size would move only the
// former.
constexpr QPointF Centre{Size / 2.0, Size / 2.0};

QColor symbolColor()
{
    return QColor(150, 200, 255);
}

// A line figure widened into a shape, so it can be drawn outlined like the others.
QPainterPath widened(const QPainterPath &lines, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified() merges overlapping strokes; otherwise the outline would also show the edges
    // inside a crossing.
    return stroker.createStroke(lines).simplified();
}

QPainterPath glyph(const QString &text)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(62);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Centres the drawn outline itself, not the font's line box, so narrow and wide characters
    // both sit in the middle.
    return path.translated(Centre - path.boundingRect().center());
}

QPainterPath arrowHead(QPointF tip, qreal angleDegrees, qreal size)
{
    // Since y grows downwards, 0 degrees points right and 90 points down. Tip (64, 40), angle 0
    // and size 10 give back (-10, 0) and side (0, 6), so the other corners are (54, 46) and (54,
    // 34).
    const qreal angle = qDegreesToRadians(angleDegrees);
    const QPointF back(-std::cos(angle) * size, -std::sin(angle) * size);
    const QPointF side(-std::sin(angle) * size * 0.6, std::cos(angle) * size * 0.6);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + back + side);
    head.lineTo(tip + back - side);
    head.closeSubpath();
    return head;
}

QPainterPath cross()
{
    QPainterPath lines;
    lines.moveTo(30, 30);
    lines.lineTo(65, 65);
    lines.moveTo(65, 30);
    lines.lineTo(30, 65);
    return widened(lines, 12);
}

QPainterPath chasingArrows()
{
    QPainterPath frame;
    frame.addRect(24, 28, 47, 39);
    QPainterPath lines;
    lines.moveTo(32, 40);
    lines.lineTo(56, 40);
    lines.moveTo(63, 55);
    lines.lineTo(39, 55);
    QPainterPath shape = widened(lines, 5);
    // The heads overlap the shafts' ends; uniting them removes the seam that the outline would
    // otherwise draw between them.
    shape = shape.united(arrowHead({64, 40}, 0, 10)).united(arrowHead({31, 55}, 180, 10));
    return shape.united(widened(frame, 2));
}

QPainterPath lightningBolt()
{
    QPainterPath bolt;
    bolt.moveTo(54, 18);
    bolt.lineTo(30, 52);
    bolt.lineTo(46, 52);
    bolt.lineTo(38, 78);
    bolt.lineTo(66, 40);
    bolt.lineTo(50, 40);
    bolt.closeSubpath();
    return bolt;
}

QPainterPath checkMark()
{
    QPainterPath lines;
    lines.moveTo(28, 49);
    lines.lineTo(42, 63);
    lines.lineTo(68, 32);
    return widened(lines, 11);
}

QPainterPath pushPin()
{
    // Drawn upright, then tilted as if stuck into the board at an angle.
    QPainterPath pin;
    // The coordinates lie around the origin, the point about which the pin is turned below.
    pin.addRoundedRect(-9, -30, 18, 8, 3, 3);
    pin.addRect(-5, -22, 10, 14);
    pin.addRoundedRect(-14, -8, 28, 7, 3, 3);
    QPainterPath needle;
    needle.moveTo(0, -1);
    needle.lineTo(0, 24);
    pin = pin.united(widened(needle, 3));
    QTransform tilt;
    // QTransform applies the last call first: the pin turns about its own origin and is then
    // moved. In the other order the offset would be turned too.
    tilt.translate(Centre.x() + 2, Centre.y() + 2);
    tilt.rotate(35);
    return tilt.map(pin.simplified());
}

QPainterPath circularArrows()
{
    const QRectF circle(26, 26, 43, 43);
    QPainterPath arcs;
    // Qt counts arc angles counter-clockwise from three o'clock. The arcs run from 100 to 250 and
    // from 280 to 430, which is 70, leaving two gaps of 30 degrees for the arrow heads.
    arcs.arcMoveTo(circle, 100);
    arcs.arcTo(circle, 100, 150);
    arcs.arcMoveTo(circle, 280);
    arcs.arcTo(circle, 280, 150);
    QPainterPath shape = widened(arcs, 5);
    QPainterPath probe;
    probe.arcMoveTo(circle, 250);
    const QPointF lowerEnd = probe.currentPosition();
    probe.arcMoveTo(circle, 70);
    const QPointF upperEnd = probe.currentPosition();
    // arrowHead() counts clockwise on the screen, so the direction of travel at 250 is its 20, and
    // at 70 its 200. The small offsets push the tips past the arcs' ends into the gaps.
    return shape.united(arrowHead(lowerEnd + QPointF(4, 2), 20, 11))
        .united(arrowHead(upperEnd + QPointF(-4, -2), 200, 11));
}

QPainterPath windowFrame()
{
    QPainterPath lines;
    lines.addRect(25, 28, 45, 39);
    lines.moveTo(25, 37);
    lines.lineTo(70, 37);
    return widened(lines, 4);
}

QPainterPath symbol(int index)
{
    switch (index) {
    case 0:
        return cross();
    case 1:
        return chasingArrows();
    case 2:
        return lightningBolt();
    case 3:
        return glyph(QStringLiteral("i"));
    case 4:
        return checkMark();
    case 5:
        return pushPin();
    case 6:
        return glyph(QStringLiteral("?"));
    case 7:
        return circularArrows();
    case 8:
        return glyph(QStringLiteral("!"));
    case 9:
        return windowFrame();
    default:
        // An unknown number gives an empty path, and icon() then shows the bare disc.
        return {};
    }
}

} // namespace

QPixmap icon(int index)
{
    QPixmap picture(Size, Size);
    // The corners outside the disc take the panel's colour, as the picture has no transparency.
    picture.fill(vclColor(WindowColor::Panel));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(Centre, 43.0, 43.0);
    painter.setPen(QPen(symbolColor(), 2.5));
    // Without a brush only the figure's outline is drawn, and the black disc shows through inside
    // it.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(symbol(index));
    return picture;
}

QPixmap edgeStrip()
{
    QPixmap strip(5, 100);
    const QColor blue = vclColor(WindowColor::Panel);
    strip.fill(blue);
    QLinearGradient fade(0, 0, 0, 100);
    fade.setColorAt(0, blue);
    fade.setColorAt(0.5, Qt::white);
    fade.setColorAt(1, blue);
    QPainter painter(&strip);
    // Only the two right columns carry the fade, which is white at half height; the three left
    // ones keep the panel's colour.
    painter.fillRect(3, 0, 2, 100, fade);
    return strip;
}

} // namespace DialogIcons

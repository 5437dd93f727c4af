/*
 * Paints small icons in code, once, and hands out the same list on each call. drawn supplies a
 * transparent canvas and turns the result into a pixmap; the drawing functions set pens and
 * brushes and put shapes on it, in coordinates from 0 to 16. Each icon gets a fresh painter, so no
 * pen, brush or font carries over to the next.
 */
#include "widgets/AnfragenImageList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int Size = 16;

QPixmap drawn(const std::function<void(QPainter &)> &draw)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill stray pixels could show around
    // the shape.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QPixmap::fromImage(image);
}

void checkMark(QPainter &painter)
{
    painter.setPen(QPen(QColor(0, 150, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

void letterInDisc(QPainter &painter, const QColor &disc, const QString &letter)
{
    painter.setPen(disc.darker(130));
    painter.setBrush(disc);
    // The half-pixel offset puts the one-pixel outline on whole pixels: edges at 0.5 and 15.5,
    // with half a pixel of pen on either side, span exactly 0 to 16.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, letter);
}

void car(QPainter &painter, const QColor &body)
{
    painter.setPen(body.darker(150));
    painter.setBrush(body);
    QPainterPath shape;
    shape.moveTo(1, 11);
    shape.lineTo(1, 8);
    shape.lineTo(4, 7);
    shape.lineTo(6, 3.5);
    shape.lineTo(11, 3.5);
    shape.lineTo(13, 7);
    shape.lineTo(15, 8);
    shape.lineTo(15, 11);
    shape.closeSubpath();
    painter.drawPath(shape);
    painter.setBrush(QColor(200, 230, 255));
    painter.drawRect(QRectF(6.5, 4.5, 4, 2.5));
    painter.setPen(Qt::black);
    // The wheels come last because they overlap the body: they reach from 9.5 to 13.5, its lower
    // edge lies at 11.
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QRectF(2.5, 9.5, 4, 4));
    painter.drawEllipse(QRectF(9.5, 9.5, 4, 4));
}

void house(QPainter &painter)
{
    const QColor green(30, 140, 50);
    painter.setPen(green.darker(140));
    painter.setBrush(green);
    painter.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 8), QPointF(1, 8)}));
    painter.drawRect(QRectF(3, 8, 10, 6.5));
    painter.setBrush(QColor(250, 240, 200));
    painter.drawRect(QRectF(6.5, 10, 3, 4.5));
}

void bar(QPainter &painter)
{
    painter.setPen(QColor(70, 70, 70));
    painter.setBrush(QColor(140, 140, 140));
    painter.drawRect(QRectF(1.5, 5.5, 13, 5));
    painter.setPen(QPen(QColor(230, 230, 230), 1.5));
    painter.drawLine(QPointF(4, 10), QPointF(7, 6));
    painter.drawLine(QPointF(9, 10), QPointF(12, 6));
}

void stack(QPainter &painter)
{
    const QColor violet(130, 60, 170);
    painter.setPen(violet.darker(150));
    for (int layer = 0; layer < 3; ++layer) {
        painter.setBrush(violet.lighter(100 + 25 * layer));
        // Layers 0, 1 and 2 start at x 2.5, 4.5 and 6.5 and at y 9.5, 6 and 2.5. The step of 3.5
        // is less than the height of 4, so neighbouring layers overlap by half a pixel.
        painter.drawRect(QRectF(2.5 + layer * 2, 9.5 - layer * 3.5, 9, 4));
    }
}

void cross(QPainter &painter)
{
    painter.setPen(QPen(QColor(210, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void person(QPainter &painter)
{
    const QColor skin(240, 190, 140);
    painter.setPen(skin.darker(150));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(5, 1, 6, 6));
    painter.setPen(QColor(30, 60, 140));
    painter.setBrush(QColor(60, 100, 200));
    painter.drawRoundedRect(QRectF(3, 8, 10, 7.5), 3, 3);
}

QList<QPixmap> drawAll()
{
    // The position is the picture's index: 0 the check mark, 3 the blue car, 4 the red one, 9 the
    // person. Inserting a picture shifts those after it.
    return {
        drawn(checkMark),
        drawn([](QPainter &painter) { letterInDisc(painter, QColor(245, 140, 0), QStringLiteral("?")); }),
        drawn([](QPainter &painter) { letterInDisc(painter, QColor(30, 90, 200), QStringLiteral("i")); }),
        drawn([](QPainter &painter) { car(painter, QColor(30, 80, 210)); }),
        drawn([](QPainter &painter) { car(painter, QColor(210, 30, 30)); }),
        drawn(house),
        drawn(bar),
        drawn(stack),
        drawn(cross),
        drawn(person),
    };
}

} // namespace

const QList<QPixmap> &AnfragenImageList()
{
    // Drawn on the first call, not at program start, because a QPixmap needs the GUI application
    // object to exist.
    static const QList<QPixmap> images = drawAll();
    return images;
}

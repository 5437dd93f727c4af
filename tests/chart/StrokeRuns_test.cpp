#include "chart/StrokeRuns.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Base = 0xff336699;

QImage basePicture()
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Base);
    return picture;
}

QPen penOf(const StrokePen &stroke)
{
    QPen pen(QColor::fromRgb(stroke.colour));
    pen.setWidth(stroke.width);
    pen.setJoinStyle(stroke.join);
    return pen;
}

// The kept strokes fill exactly the pixels QPainter strokes, on the picture and cut at its edges,
// the first time (stroked), the second (kept) and every time after, for the outlines' slanted
// edges and the hover frames alike.
TEST(StrokeRuns, FillTheSamePixelsAsQPainterStrokes)
{
    struct Case {
        const char *what;
        StrokePen pen;
        std::function<void(StrokeRuns &, QImage &)> kept;
        std::function<void(QPainter &)> painted;
    };
    const StrokePen outline{3, Qt::BevelJoin, 0xffff0000};
    const StrokePen hover{2, Qt::MiterJoin, 0xff00ff00};
    const OutlinePolygon slanted{QPoint(40, 60), QPoint(150, 60), QPoint(170, 40), QPoint(60, 40)};
    const OutlinePolygon cutAtLeft{QPoint(-5, 121), QPoint(87, 121), QPoint(107, 101), QPoint(-5, 101)};
    const OutlinePolygon overBottomRight{QPoint(250, 210), QPoint(310, 210), QPoint(330, 190), QPoint(270, 190)};
    const auto polygonCase = [&](const char *what, const OutlinePolygon &points) {
        const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
        return Case{
            what, outline,
            [points, outline](StrokeRuns &runs, QImage &picture) { runs.drawPolygon(picture, points, outline); },
            [polygon](QPainter &painter) { painter.drawPolygon(polygon); }};
    };
    const auto rectCase = [&](const char *what, const QRect &rect) {
        return Case{what, hover,
                    [rect, hover](StrokeRuns &runs, QImage &picture) { runs.drawRect(picture, rect, hover); },
                    [rect](QPainter &painter) { painter.drawRect(rect); }};
    };
    const std::vector<Case> cases{
        polygonCase("a slanted outline", slanted),
        polygonCase("an outline cut to the days at the left", cutAtLeft),
        polygonCase("an outline over the picture's corner", overBottomRight),
        rectCase("a hover frame", QRect(1, 31, 98, 18)),
        rectCase("a hover frame at the picture's top edge", QRect(-1, -1, 20, 15)),
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        QImage expected = basePicture();
        QPainter painter(&expected);
        painter.setPen(penOf(test.pen));
        painter.setBrush(Qt::NoBrush);
        test.painted(painter);
        painter.end();
        StrokeRuns runs;
        for (int paint = 0; paint < 3; ++paint) {
            QImage drawn = basePicture();
            test.kept(runs, drawn);
            runs.endPaint();
            EXPECT_EQ(drawn, expected) << "paint " << paint;
        }
    }
}

// A stroke kept at one place is drawn with the colour each paint asks for.
TEST(StrokeRuns, KeptStrokeTakesEachPaintsColour)
{
    StrokeRuns runs;
    const QRect frame(10, 10, 40, 18);
    QImage picture = basePicture();
    runs.drawRect(picture, frame, {2, Qt::MiterJoin, 0xffff0000});
    runs.drawRect(picture, frame, {2, Qt::MiterJoin, 0xff0000ff});
    runs.endPaint();
    EXPECT_EQ(picture.pixel(frame.topLeft()), 0xff0000ffu);
    EXPECT_EQ(picture.pixel(30, 20), Base) << "inside the frame";
}

// Each paint over the last one's picture, with the base put back under the last paint's strokes,
// shows what QPainter shows stroking that paint's strokes in their order onto the base: strokes
// kept, moved, gone, stroked once, overlapping in other colours and cut at the edges.
TEST(StrokeRuns, EachPaintOverTheLastShowsItsOwnStrokesInTheirOrder)
{
    struct Stroke {
        QRect rect;
        QRgb colour;
    };
    const Stroke red{QRect(10, 20, 80, 30), 0xffff0000};
    const Stroke blue{QRect(40, 40, 60, 50), 0xff0000ff};
    const Stroke green{QRect(-5, 150, 100, 60), 0xff00ff00};
    const Stroke redOverBlue{QRect(40, 40, 60, 50), 0xffff0000};
    const Stroke movedOn{QRect(30, 30, 60, 50), 0xff00ffff};
    const Stroke crossing{QRect(60, 30, 60, 40), 0xffffff00};
    const std::vector<std::vector<Stroke>> paints{
        {red, blue, green}, {red, blue, green},   {blue, red, green}, {blue, red}, {red, redOverBlue},
        {redOverBlue, red}, {movedOn, red, blue}, {blue, crossing},   {green},     {red, blue, green},
    };
    StrokeRuns runs;
    const QImage base = basePicture();
    QImage picture = base;
    for (size_t paint = 0; paint < paints.size(); ++paint) {
        SCOPED_TRACE(paint);
        if (paint > 0)
            runs.restore(picture, base);
        QImage expected = base;
        QPainter painter(&expected);
        painter.setBrush(Qt::NoBrush);
        for (const Stroke &stroke : paints[paint]) {
            const StrokePen pen{3, Qt::BevelJoin, stroke.colour};
            painter.setPen(penOf(pen));
            painter.drawRect(stroke.rect);
            runs.drawRect(picture, stroke.rect, pen);
        }
        painter.end();
        runs.endPaint();
        EXPECT_EQ(picture, expected);
    }
}

} // namespace

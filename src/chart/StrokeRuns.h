#pragma once

#include "chart/ChartOutline.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <array>
#include <functional>
#include <map>
#include <vector>

class QPainter;

// A solid pen without antialiasing, as the overlays stroke with it.
struct StrokePen {
    int width = 1;
    Qt::PenJoinStyle join = Qt::BevelJoin;
    // Opaque.
    QRgb colour = 0xff000000;
};

// The pixels of the wide-pen strokes the chart's overlays draw (the hover frames, the outlines of
// selections and locked periods), kept from paint to paint while the same strokes lie at the same
// places. Stroking a wide pen works out its joins and slanted edges every time, some microseconds
// for each outline; filling the kept runs of pixels costs about what copying them does. The pixels
// are those QPainter strokes without antialiasing; a stroke drawn at a place once, as a dragged
// outline is at each step, is stroked as it is.
class StrokeRuns {
public:
    // The stroke of the rectangle as QPainter::drawRect strokes it, in the pen's colour, onto the
    // picture (32 bits a pixel, opaque).
    void drawRect(QImage &picture, const QRect &rect, const StrokePen &pen);
    // The stroke of the closed outline as QPainter::drawPolygon strokes it.
    void drawPolygon(QImage &picture, const OutlinePolygon &points, const StrokePen &pen);
    // Puts the base's pixels back into the picture wherever the strokes drawn before the last
    // endPaint lie and the strokes drawn until the next do not, and only there: a kept stroke's
    // runs, the bounds of one stroked once. Call before the next stroke is drawn, on the picture
    // they were drawn on over the base, which must stay until endPaint.
    void restore(QImage &picture, const QImage &base);
    // Completes the picture: the kept strokes drawn since the last call, and the base restore
    // puts back, reach it when the paint knows which strokes it draws again. Then forgets the
    // strokes not drawn: an outline that moved on is not drawn at its old place again.
    void endPaint();

private:
    enum class Shape { Rectangle, Polygon };
    struct Key {
        Shape shape;
        int penWidth;
        Qt::PenJoinStyle join;
        std::array<int, 8> coordinates;

        bool operator<(const Key &other) const;
    };
    // A line's pixels from left to right, inclusive.
    struct Run {
        int y;
        int left;
        int right;
    };
    struct Kept {
        QRect bounds;
        std::vector<Run> runs;
        bool runsMade = false;
        bool drawn = false;
    };

    void draw(QImage &picture, const Key &key, const QRect &bounds, const StrokePen &pen,
              const std::function<void(QPainter &)> &stroke);
    static void paintStroke(QPainter &painter, const StrokePen &pen, const QColor &colour,
                            const std::function<void(QPainter &)> &stroke);
    // The runs of pixels the stroke covers within bounds.
    static std::vector<Run> runsOf(const QRect &bounds, const StrokePen &pen,
                                   const std::function<void(QPainter &)> &stroke);
    static void fill(QImage &picture, const Kept &stroke, QRgb colour);
    static void putBack(QImage &picture, const QImage &base, const Kept &stroke);
    // Does what restore and the kept strokes drawn since left to do: the base put back, then the
    // strokes filled in the order they were drawn.
    void paintPending();
    // Calls line(y, left, right) for each of the stroke's runs, cut to a picture of that size.
    template <typename Line> static void forEachRun(const QSize &picture, const Kept &stroke, Line line);

    std::map<Key, Kept> m_kept;
    QImage *m_picture = nullptr;
    const QImage *m_base = nullptr;
    std::vector<const Kept *> m_restoring;
    std::vector<std::pair<const Kept *, QRgb>> m_filling;
};

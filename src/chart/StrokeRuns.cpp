/*
 * Draws outlines on a picture and takes them off again without repainting what lies below. A paint
 * calls restore first, then the draw methods, then endPaint. A stroke seen for the first time goes
 * through QPainter; when it is drawn again its pixels are kept as horizontal runs and filled
 * directly. Restores and fills are queued and carried out together, restores first, so the picture
 * and the base must stay alive until then.
 */
#include "chart/StrokeRuns.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// The margin of a full pen width also covers drawRect's right edge, which lies one pixel past
// QRect::right(). With left 10, width 20 and pen 3, right() is 29, the line covers 29 to 31 and
// the bounds reach 32.
QRect strokeBounds(const QRect &shape, int penWidth)
{
    return shape.normalized().adjusted(-penWidth, -penWidth, penWidth, penWidth);
}

} // namespace

bool StrokeRuns::Key::operator<(const Key &other) const
{
    return std::tie(shape, penWidth, join, coordinates) <
           std::tie(other.shape, other.penWidth, other.join, other.coordinates);
}

void StrokeRuns::drawRect(QImage &picture, const QRect &rect, const StrokePen &pen)
{
    // The colour is not part of the key, so the same outline in another colour uses the same runs.
    const Key key{Shape::Rectangle, pen.width, pen.join, {rect.left(), rect.top(), rect.width(), rect.height()}};
    draw(picture, key, strokeBounds(rect, pen.width), pen, [&rect](QPainter &painter) { painter.drawRect(rect); });
}

void StrokeRuns::drawPolygon(QImage &picture, const OutlinePolygon &points, const StrokePen &pen)
{
    Key key{Shape::Polygon, pen.width, pen.join, {}};
    for (size_t i = 0; i < points.size(); ++i) {
        key.coordinates[2 * i] = points[i].x();
        key.coordinates[2 * i + 1] = points[i].y();
    }
    const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
    draw(picture, key, strokeBounds(polygon.boundingRect(), pen.width), pen,
         [&polygon](QPainter &painter) { painter.drawPolygon(polygon); });
}

void StrokeRuns::restore(QImage &picture, const QImage &base)
{
    m_picture = &picture;
    m_base = &base;
    // Queues what the last paint left. Whether a stroke is really put back is decided in
    // paintPending, once it is known which ones were drawn again.
    for (const auto &[key, kept] : m_kept)
        m_restoring.push_back(&kept);
}

void StrokeRuns::endPaint()
{
    // Must come before the erase, since both queues point into m_kept.
    paintPending();
    // Strokes this paint did not draw are off the picture by now and are forgotten. The flag of
    // the others is cleared for the next paint.
    std::erase_if(m_kept, [](const auto &entry) { return !entry.second.drawn; });
    for (auto &[key, kept] : m_kept)
        kept.drawn = false;
}

void StrokeRuns::draw(QImage &picture, const Key &key, const QRect &bounds, const StrokePen &pen,
                      const std::function<void(QPainter &)> &stroke)
{
    auto found = m_kept.find(key);
    if (found == m_kept.end()) {
        // Drawn once at its place, as a dragged outline is at each step: stroked as it is, over
        // what the paint drew before it, and its pixels kept only once it is drawn there again.
        m_kept.emplace(key, Kept{bounds, {}, false, true});
        // The queues go first: a later restore could wipe out this stroke, and a later fill of an
        // earlier stroke would cover it.
        paintPending();
        QPainter painter(&picture);
        paintStroke(painter, pen, QColor::fromRgb(pen.colour), stroke);
        return;
    }
    Kept &kept = found->second;
    if (!kept.runsMade) {
        kept.runs = runsOf(bounds, pen, stroke);
        kept.runsMade = true;
    }
    kept.drawn = true;
    m_picture = &picture;
    m_filling.emplace_back(&kept, pen.colour);
}

void StrokeRuns::paintPending()
{
    // A stroke drawn again covers each of its pixels anew: the base goes back only under those
    // of the last paint that this one has not drawn (yet).
    for (const Kept *stroke : m_restoring) {
        // Skipping strokes drawn again saves copying pixels that the fill below overwrites anyway.
        if (!stroke->drawn)
            putBack(*m_picture, *m_base, *stroke);
    }
    m_restoring.clear();
    // Filled in the order of the draw calls, so a later stroke lies over an earlier one.
    for (const auto &[stroke, colour] : m_filling)
        fill(*m_picture, *stroke, colour);
    m_filling.clear();
}

void StrokeRuns::paintStroke(QPainter &painter, const StrokePen &pen, const QColor &colour,
                             const std::function<void(QPainter &)> &stroke)
{
    QPen solid(colour);
    solid.setWidth(pen.width);
    solid.setJoinStyle(pen.join);
    painter.setPen(solid);
    painter.setBrush(Qt::NoBrush);
    stroke(painter);
}

std::vector<StrokeRuns::Run> StrokeRuns::runsOf(const QRect &bounds, const StrokePen &pen,
                                                const std::function<void(QPainter &)> &stroke)
{
    // Stroked onto a transparent picture of the stroke's own place: shifted by whole pixels, the
    // stroke covers the same pixels as on the chart's picture.
    QImage mask(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    // Moves the stroke's place to the mask's corner; the runs add bounds.top() and bounds.left()
    // again.
    painter.translate(-bounds.topLeft());
    paintStroke(painter, pen, Qt::black, stroke);
    painter.end();
    std::vector<Run> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        int x = 0;
        while (x < mask.width()) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && qAlpha(line[x]) != 0)
                ++x;
            // Both ends are inclusive and in picture coordinates. With bounds.left() 7 and mask
            // pixels 3 to 6 covered, start is 3, x stops at 7 and the run goes from 10 to 13.
            runs.push_back({bounds.top() + y, bounds.left() + start, bounds.left() + x - 1});
        }
    }
    return runs;
}

template <typename Line> void StrokeRuns::forEachRun(const QSize &picture, const Kept &stroke, Line line)
{
    // Most strokes lie wholly on the picture; the others are cut to it run by run.
    if (QRect(QPoint(0, 0), picture).contains(stroke.bounds)) {
        for (const Run &run : stroke.runs)
            line(run.y, run.left, run.right);
        return;
    }
    for (const Run &run : stroke.runs) {
        if (run.y < 0 || run.y >= picture.height())
            continue;
        // On a picture 100 wide, a run from 95 to 104 becomes 95 to 99. One wholly outside ends up
        // with left greater than right and is dropped.
        const int left = std::max(run.left, 0);
        const int right = std::min(run.right, picture.width() - 1);
        if (left <= right)
            line(run.y, left, right);
    }
}

void StrokeRuns::fill(QImage &picture, const Kept &stroke, QRgb colour)
{
    const qsizetype stride = picture.bytesPerLine();
    // bits() detaches a picture that shares its data, so it is called once before the loop. The
    // pixels are written as QRgb, which needs a format of 32 bits per pixel.
    uchar *bits = picture.bits();
    forEachRun(picture.size(), stroke, [bits, stride, colour](int y, int left, int right) {
        std::fill_n(reinterpret_cast<QRgb *>(bits + y * stride) + left, right - left + 1, colour);
    });
}

void StrokeRuns::putBack(QImage &picture, const QImage &base, const Kept &stroke)
{
    // One offset serves both pictures, so the base must have the picture's size, format and line
    // length.
    const qsizetype stride = picture.bytesPerLine();
    uchar *to = picture.bits();
    const uchar *from = base.constBits();
    const auto copy = [to, from, stride](int y, int left, int right) {
        const qsizetype offset = y * stride + left * static_cast<qsizetype>(sizeof(QRgb));
        std::memcpy(to + offset, from + offset, static_cast<std::size_t>(right - left + 1) * sizeof(QRgb));
    };
    if (stroke.runsMade) {
        forEachRun(picture.size(), stroke, copy);
        return;
    }
    // A stroke drawn only once has no runs yet, so its whole bounds are copied back, cut to the
    // picture. Other strokes inside them survive because fills come after all restores.
    const QRect cut = stroke.bounds & picture.rect();
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        copy(y, cut.left(), cut.right());
}

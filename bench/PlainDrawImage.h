#pragma once

#include <QImage>
#include <QRegion>
#include <benchmark/benchmark.h>
#include <cstring>

// The baseline of the chart's painting: what a paint leaves of the chart's picture copied onto
// another picture of its size, line by line, as the plainest program puts back a picture it holds:
// the whole picture, or the region a paint drew (the hover marks and outlines over the kept base).
// A copy per line rather than a QPainter draw per rectangle: the region of thin strokes falls
// into many small rectangles, and the painter's set-up for each would cost more than their
// pixels. Both pictures are written once before any timing, as the chart's own pictures are kept
// from paint to paint: the draw pays for the copy, not for the memory's first touch.
class PlainDrawImage {
public:
    PlainDrawImage(int width, int height)
        : m_source(width, height, QImage::Format_RGB32), m_target(width, height, QImage::Format_RGB32),
          m_region(m_source.rect())
    {
        m_source.fill(Qt::white);
        m_target.fill(Qt::black);
    }

    // The region of the picture as the chart's paint left it.
    PlainDrawImage(const QImage &painted, const QRegion &region)
        : m_source(painted.copy()), m_target(painted.size(), QImage::Format_RGB32), m_region(region)
    {
        m_target.fill(Qt::black);
    }

    void draw()
    {
        const qsizetype stride = m_source.bytesPerLine();
        const uchar *from = m_source.constBits();
        uchar *to = m_target.bits();
        for (const QRect &rect : m_region) {
            const auto bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
            for (int line = rect.top(); line <= rect.bottom(); ++line) {
                const qsizetype offset = line * stride + rect.left() * static_cast<qsizetype>(sizeof(QRgb));
                std::memcpy(to + offset, from + offset, bytes);
            }
        }
        benchmark::DoNotOptimize(m_target.constBits());
    }

    // Pixels drawn per draw.
    qint64 pixels() const
    {
        qint64 count = 0;
        for (const QRect &rect : m_region)
            count += static_cast<qint64>(rect.width()) * rect.height();
        return count;
    }

private:
    QImage m_source;
    QImage m_target;
    QRegion m_region;
};

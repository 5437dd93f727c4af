#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <benchmark/benchmark.h>

// The baseline of the chart's painting: what a paint leaves of the chart's picture drawn onto
// another picture of its size with QPainter, as a plain program paints a picture it holds: the
// whole picture, or the region a paint drew (the hover marks and outlines over the kept base).
// Both pictures are written once before any timing, as the chart's own pictures are kept from
// paint to paint: the draw pays for the copy, not for the memory's first touch.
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
        QPainter painter(&m_target);
        for (const QRect &rect : m_region)
            painter.drawImage(rect.topLeft(), m_source, rect);
        painter.end();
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

#pragma once

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

// The baseline of the chart's painting: one picture of the chart's size drawn onto another. Both
// are written once before any timing, as the chart's own pictures are kept from paint to paint:
// the draw pays for the copy, not for the memory's first touch.
class PlainDrawImage {
public:
    PlainDrawImage(int width, int height)
        : m_source(width, height, QImage::Format_RGB32), m_target(width, height, QImage::Format_RGB32)
    {
        m_source.fill(Qt::white);
        m_target.fill(Qt::black);
    }

    void draw()
    {
        QPainter painter(&m_target);
        painter.drawImage(0, 0, m_source);
        painter.end();
        benchmark::DoNotOptimize(m_target.constBits());
    }

private:
    QImage m_source;
    QImage m_target;
};

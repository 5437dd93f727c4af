#pragma once

#include "widgets/VclColor.h"

#include <QList>
#include <QRgb>

class QPainter;
class QPoint;

// One stripe of a band gradient: `length` pixels from `start` along the gradient's direction.
struct ColorBand {
    int start = 0;
    int length = 0;
    QRgb color = 0;

    friend bool operator==(const ColorBand &, const ColorBand &) = default;
};

enum class GradientDirection {
    AlongX, // vertical stripes, the colour changes from left to right
    AlongY, // horizontal stripes, the colour changes from top to bottom
};

// The band gradient of the program's own components over `length` pixels from colour A to
// colour B, in fixed-point steps of whole channel values: the visible bands in order. Empty
// when A and B are the same TColor or resolve to the same RGB, or when length is not positive.
// Integer truncation lets the last band stop one step short of B.
QList<ColorBand> FillBandGradient(int length, TColor colorA, TColor colorB);

// The three-colour split: the first segment, length * percent / 100 long but at least 1, runs
// from A to B; the rest from B to C. Each segment is FillBandGradient's.
QList<ColorBand> splitBandGradient(int length, int percent, TColor colorA, TColor colorB, TColor colorC);

// Fills each band as a rectangle `thickness` pixels across, starting at `origin`.
void paintBands(QPainter &painter, const QPoint &origin, int thickness, GradientDirection direction,
                const QList<ColorBand> &bands);

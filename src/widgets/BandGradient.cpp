/*
 * Splits the run between two colours into solid stripes and paints them as rectangles. The channel
 * that changes most sets the stripe width; every stripe's colour is then worked out from the start
 * colour by its position. The three-colour form joins two such runs, and painting needs only the
 * finished list, so the bands can be computed without a painter.
 */
#include "widgets/BandGradient.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// Channel differences are kept a hundredfold, so the per-band step keeps two decimals.
constexpr int FixedPointScale = 100;

struct ChannelDeltas {
    int red;
    int green;
    int blue;

    int largestInWholeSteps() const
    {
        return std::max({std::abs(red), std::abs(green), std::abs(blue)}) / FixedPointScale;
    }
};

// Rounds length / largestStep up, so there are never more bands than channel steps: 100 pixels and
// 30 steps give 129 / 30 = 4 pixels. largestStep must not be 0, which FillBandGradient rules out
// first.
int bandWidth(int largestStep, int length)
{
    if (largestStep >= length)
        return 1;
    return ((largestStep + length - 1) * FixedPointScale) / (FixedPointScale * largestStep);
}

// The channel value of band i, taken as a byte.
int bandChannel(int start, int delta, int bandCount, int band)
{
    // The step is truncated towards zero before it is multiplied, so no band passes the end
    // colour: a delta of 3000 over 25 bands gives 120 a band, and band 24 adds 28 of the 30.
    return (start + ((delta / bandCount) * band) / FixedPointScale) & 0xFF;
}

} // namespace

QList<ColorBand> FillBandGradient(int length, TColor colorA, TColor colorB)
{
    if (colorA == colorB)
        return {};
    const QColor a = vclColor(colorA);
    const QColor b = vclColor(colorB);
    const ChannelDeltas delta{FixedPointScale * (b.red() - a.red()), FixedPointScale * (b.green() - a.green()),
                              FixedPointScale * (b.blue() - a.blue())};
    const int largestStep = delta.largestInWholeSteps();
    if (largestStep == 0 || length <= 0)
        return {};

    const int width = bandWidth(largestStep, length);
    const int bandCount = length / width;
    QList<ColorBand> bands;
    // Runs one past bandCount to catch the remainder: 10 pixels in bands of 4 leave 2 pixels for
    // band 2. An exact fit leaves 0, which is skipped.
    for (int band = 0; band <= bandCount; ++band) {
        const int start = band * width;
        const int bandLength = (band + 1) * width > length ? length - start : width;
        if (bandLength <= 0)
            continue;
        bands.append({start, bandLength,
                      qRgb(bandChannel(a.red(), delta.red, bandCount, band),
                           bandChannel(a.green(), delta.green, bandCount, band),
                           bandChannel(a.blue(), delta.blue, bandCount, band))});
    }
    return bands;
}

QList<ColorBand> splitBandGradient(int length, int percent, TColor colorA, TColor colorB, TColor colorC)
{
    const int firstLength = std::max(1, length * percent / 100);
    QList<ColorBand> bands = FillBandGradient(firstLength, colorA, colorB);
    // Computed from 0, then shifted behind the first segment. The shift stays even when A equals B
    // and the first segment has no bands.
    for (ColorBand band : FillBandGradient(length - firstLength, colorB, colorC)) {
        band.start += firstLength;
        bands.append(band);
    }
    return bands;
}

void paintBands(QPainter &painter, const QPoint &origin, int thickness, GradientDirection direction,
                const QList<ColorBand> &bands)
{
    if (thickness <= 0)
        return;
    for (const ColorBand &band : bands) {
        const QRect rect = direction == GradientDirection::AlongX
                               ? QRect(origin.x() + band.start, origin.y(), band.length, thickness)
                               : QRect(origin.x(), origin.y() + band.start, thickness, band.length);
        painter.fillRect(rect, QColor(band.color));
    }
}

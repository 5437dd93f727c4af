// The occupancy chart's cell pictures, 19 x 20 pixels with alpha, in two themes: a whole day of
// each kind, and every pair of a stay that ends (upper-left of the rising diagonal) and one that
// begins (lower-right). Theme 1 edges each fill and draws each symbol in the kind's dark tone.
#include "PictureSet.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

constexpr int Width = 19;
constexpr int Height = 20;
// The index of the EMPTY entry, which must stay last in Kinds: whole days run below it, pairs up
// to and including it.
constexpr int Empty = 5;

struct Kind {
    const char *word;
    QColor fill;
    QColor dark;
};

// The index chooses the symbol in drawSymbol and the grey in symbolPen (3, STORNO), so the order
// must not change on its own.
const std::array<Kind, 6> Kinds{{
    {"BOOKING", QColor(190, 250, 158), QColor(50, 123, 12)},
    {"RESERVE", QColor(253, 255, 125), QColor(242, 205, 30)},
    {"CONTINGENT", QColor(180, 201, 240), QColor(67, 95, 147)},
    {"STORNO", QColor(184, 184, 184), QColor(67, 67, 67)},
    {"BLOCK", QColor(238, 117, 117), QColor(139, 55, 55)},
    {"EMPTY", Qt::transparent, Qt::transparent},
}};

struct Theme {
    const char *prefix;
    bool secondTone;
};

const std::array<Theme, 2> Themes{{{"IMG_BPLAN_", false}, {"IMG_CLEAR_BPLAN_", true}}};

QImage emptyPicture()
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QPen symbolPen(const Kind &kind, int index, const Theme &theme)
{
    QColor colour = theme.secondTone ? kind.dark : QColor(40, 40, 40);
    // Without the second tone a cancellation gets a lighter grey than the 40, 40, 40 of the
    // others; with it the kind's dark tone serves here too.
    if (index == 3)
        colour = theme.secondTone ? kind.dark : QColor(110, 110, 110);
    QPen pen(colour, 2.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The symbols are strokes, not font glyphs, so the pictures are the same on every machine.
void drawSymbol(QPainter &painter, int index)
{
    switch (index) {
    case 0:
    case 3: // a check mark; the cancellation's is grey
        painter.drawPolyline(QPolygonF({QPointF(4.5, 12), QPointF(7.5, 15.5), QPointF(14.5, 8)}));
        break;
    case 1: { // "?"
        QPainterPath hook;
        hook.moveTo(6.5, 7.5);
        hook.cubicTo(6.5, 3.5, 12.5, 3.5, 12.5, 7.5);
        hook.cubicTo(12.5, 10, 9.5, 10, 9.5, 12.5);
        painter.drawPath(hook);
        painter.drawPoint(QPointF(9.5, 15.5));
        break;
    }
    case 2: // "K"
        painter.drawLine(QPointF(6.5, 5), QPointF(6.5, 15));
        painter.drawLine(QPointF(13, 5), QPointF(7, 10));
        painter.drawLine(QPointF(8.5, 9), QPointF(13, 15));
        break;
    case 4: // "X"
        painter.drawLine(QPointF(6, 6), QPointF(13, 14));
        painter.drawLine(QPointF(13, 6), QPointF(6, 14));
        break;
    default:
        break;
    }
}

QImage wholeDay(int index, const Theme &theme)
{
    QImage image = emptyPicture();
    QPainter painter(&image);
    const Kind &kind = Kinds[static_cast<size_t>(index)];
    painter.fillRect(image.rect(), kind.fill);
    if (theme.secondTone) {
        painter.setPen(QPen(kind.dark, 1));
        // Drawn before antialiasing is on, so the line stays sharp. A pen of 1 adds a pixel to the
        // size: Width - 1 = 18 covers columns 0 to 18, the full 19.
        painter.drawRect(0, 0, Width - 1, Height - 1);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(symbolPen(kind, index, theme));
    drawSymbol(painter, index);
    return image;
}

void drawHalf(QPainter &painter, const QPolygonF &triangle, const Kind &kind, const Theme &theme)
{
    // EMPTY has no fill, so its half stays transparent.
    if (kind.fill.alpha() == 0)
        return;
    painter.setPen(theme.secondTone ? QPen(kind.dark, 1) : Qt::NoPen);
    painter.setBrush(kind.fill);
    painter.drawPolygon(triangle);
}

QImage halfDays(int ending, int beginning, const Theme &theme)
{
    QImage image = emptyPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The triangles share the diagonal from (19, 0) to (0, 20). The beginning stay is painted
    // second, so its edge lies on top there.
    const QPolygonF upperLeft({QPointF(0, 0), QPointF(Width, 0), QPointF(0, Height)});
    const QPolygonF lowerRight({QPointF(Width, 0), QPointF(Width, Height), QPointF(0, Height)});
    drawHalf(painter, upperLeft, Kinds[static_cast<size_t>(ending)], theme);
    drawHalf(painter, lowerRight, Kinds[static_cast<size_t>(beginning)], theme);
    return image;
}

// Each theme gives 5 whole days and 6 * 6 - 1 = 35 pairs, so 80 pictures in all. Whole days have
// one kind in the name and pairs two, which keeps BOOKING and BOOKING_BOOKING apart.
std::vector<GeneratedPicture> cellPictures()
{
    std::vector<GeneratedPicture> pictures;
    for (const Theme &theme : Themes) {
        const QString prefix = QString::fromLatin1(theme.prefix);
        for (int kind = 0; kind < Empty; ++kind)
            pictures.push_back({prefix + QLatin1String(Kinds[static_cast<size_t>(kind)].word), wholeDay(kind, theme)});
        for (int ending = 0; ending <= Empty; ++ending) {
            for (int beginning = 0; beginning <= Empty; ++beginning) {
                // This picture would be wholly transparent.
                if (ending == Empty && beginning == Empty)
                    continue;
                // The ending kind comes first: IMG_BPLAN_BOOKING_EMPTY is a booking that ends with
                // nothing after it, IMG_BPLAN_EMPTY_BOOKING one that begins.
                const QString name = prefix + QLatin1String(Kinds[static_cast<size_t>(ending)].word) +
                                     QLatin1Char('_') + QLatin1String(Kinds[static_cast<size_t>(beginning)].word);
                pictures.push_back({name, halfDays(ending, beginning, theme)});
            }
        }
    }
    return pictures;
}

// Defined after Kinds and Themes, which are therefore ready when it is built; cellPictures is
// passed as a function and not called here.
const RegisterPictureSet cellRegistration{QStringLiteral("bplan_pictures"), cellPictures};

} // namespace

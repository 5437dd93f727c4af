#include "widgets/PanelBevel.h"

#include <QPainter>

namespace {

bool takesRoom(BevelCut cut)
{
    return cut == BevelCut::Lowered || cut == BevelCut::Raised;
}

// One ring: the top colour runs up the left column and along the top row, the bottom colour
// down the right column and back along the bottom row, which it owns at both ends.
void paintRing(QPainter &painter, const QRect &ring, const QColor &top, const QColor &bottom)
{
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), top);
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), top);
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottom);
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottom);
}

QRect paintFrame(QPainter &painter, QRect rect, BevelCut cut, int width)
{
    if (!takesRoom(cut))
        return rect;
    const QColor light = vclColor(clBtnHighlight);
    const QColor shadow = vclColor(clBtnShadow);
    const bool raised = cut == BevelCut::Raised;
    for (int i = 0; i < width && rect.isValid(); ++i) {
        paintRing(painter, rect, raised ? light : shadow, raised ? shadow : light);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

} // namespace

QRect insideBevels(const QRect &client, const PanelBevels &bevels)
{
    const int margin = (takesRoom(bevels.inner) ? bevels.width : 0) + (takesRoom(bevels.outer) ? bevels.width : 0);
    return client.adjusted(margin, margin, -margin, -margin);
}

void paintBevels(QPainter &painter, const QRect &client, const PanelBevels &bevels)
{
    const QRect inside = paintFrame(painter, client, bevels.outer, bevels.width);
    paintFrame(painter, inside, bevels.inner, bevels.width);
}

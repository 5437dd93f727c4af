/*
 * Paints a panel in layers: background, bevels, caption and, while active, the gradient inside the
 * bevels. The setters store a value and call update(), so several changes in a row can share one
 * later repaint. For the gradient, the inner area's extent in the chosen direction is turned into
 * colour bands, which are then painted from its top left corner.
 */
#include "widgets/GPanel.h"

#include "widgets/DialogFont.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int WholeLength = 100;
}

QList<ColorBand> gradientPanelBands(int length, int percent, TColor color1, TColor color2, TColor color3)
{
    // At 100 percent the third colour plays no part.
    if (percent == WholeLength)
        return FillBandGradient(length, color1, color2);
    return splitBandGradient(length, percent, color1, color2, color3);
}

TGPanel::TGPanel(QWidget *parent) : QWidget(parent)
{
    setFont(dialogFont());
}

void TGPanel::setColor(TColor color)
{
    m_color = color;
    update();
}

void TGPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TGPanel::setBevels(const PanelBevels &bevels)
{
    m_bevels = bevels;
    update();
}

void TGPanel::setActive(bool active)
{
    m_active = active;
    update();
}

void TGPanel::setColor_1(TColor color)
{
    m_color1 = color;
    update();
}

void TGPanel::setColor_2(TColor color)
{
    m_color2 = color;
    update();
}

void TGPanel::setColor_3(TColor color)
{
    m_color3 = color;
    update();
}

void TGPanel::setHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    update();
}

void TGPanel::setPercent(int percent)
{
    // 0 becomes 1, and 150 becomes 100, which selects the two-colour gradient.
    m_percent = std::clamp(percent, 1, WholeLength);
    update();
}

void TGPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), vclColor(m_color));
    paintBevels(painter, rect(), m_bevels);
    painter.setPen(vclColor(clWindowText));
    painter.drawText(insideBevels(rect(), m_bevels), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    if (m_active)
        paintGradient(painter);
}

void TGPanel::paintGradient(QPainter &painter) const
{
    const QRect area = insideBevels(rect(), m_bevels);
    // An inner area of 200 by 20 has length 200 and thickness 20 when horizontal, the reverse when
    // vertical.
    const int length = m_horizontal ? area.width() : area.height();
    const int thickness = m_horizontal ? area.height() : area.width();
    paintBands(painter, area.topLeft(), thickness, m_horizontal ? GradientDirection::AlongX : GradientDirection::AlongY,
               gradientPanelBands(length, m_percent, m_color1, m_color2, m_color3));
}

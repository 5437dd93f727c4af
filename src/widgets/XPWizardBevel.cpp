/*
 * Paints the solid strip with its gradient line, and the bevel control made of them. The colour
 * setters store a value and call update(), so the new colour appears with the next paint event.
 */
#include "widgets/XPWizardBevel.h"

#include "widgets/BandGradient.h"
#include "widgets/WizardHeaderGeometry.h"

#include <QPainter>

using namespace WizardHeaderGeometry;

namespace {
constexpr TColor StripColor = 11232829;
}

void paintWizardBottomEdge(QPainter &painter, const QSize &size, int gradientTop, TColor begin, TColor middle,
                           TColor end)
{
    // The strip goes first because the gradient lies on top of its rows: at height 5 the strip
    // fills rows 0 to 4 and the bevel's gradient covers rows 3 and 4.
    painter.fillRect(stripRect(size), vclColor(StripColor));
    paintBands(painter, QPoint(0, gradientTop), GradientThickness, GradientDirection::AlongX,
               splitBandGradient(size.width(), GradientPosition, begin, middle, end));
}

TXPWizardBevel::TXPWizardBevel(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(width(), DefaultBevelHeight);
}

void TXPWizardBevel::setGradientBeginColor(TColor color)
{
    m_gradientBeginColor = color;
    update();
}

void TXPWizardBevel::setGradientMiddleColor(TColor color)
{
    m_gradientMiddleColor = color;
    update();
}

void TXPWizardBevel::setGradientEndColor(TColor color)
{
    m_gradientEndColor = color;
    update();
}

QSize TXPWizardBevel::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), DefaultBevelHeight);
}

void TXPWizardBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Shows only above the strip, when the control is made higher than the strip's 5 pixels.
    painter.fillRect(rect(), vclColor(BackgroundColor));
    paintWizardBottomEdge(painter, size(), bevelGradientTop(height()), m_gradientBeginColor, m_gradientMiddleColor,
                          m_gradientEndColor);
}

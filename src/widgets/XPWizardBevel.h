#pragma once

#include "widgets/VclColor.h"

#include <QWidget>

class QPainter;

// The solid strip along the bottom edge and the three-colour gradient line whose top is at
// gradientTop: the bevel is made of it, and the wizard header ends with it.
void paintWizardBottomEdge(QPainter &painter, const QSize &size, int gradientTop, TColor begin, TColor middle,
                           TColor end);

// The wizard header's gradient line as a control of its own, 5 pixels high: three rows of the
// strip colour above a two-row three-colour gradient. The bottom edge of a dialog, or the line
// above its button panel.
class TXPWizardBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint gradientBeginColor READ gradientBeginColor WRITE setGradientBeginColor)
    Q_PROPERTY(uint gradientMiddleColor READ gradientMiddleColor WRITE setGradientMiddleColor)
    Q_PROPERTY(uint gradientEndColor READ gradientEndColor WRITE setGradientEndColor)
public:
    static constexpr TColor BackgroundColor = WindowColor::DarkBar;

    explicit TXPWizardBevel(QWidget *parent = nullptr);

    TColor gradientBeginColor() const { return m_gradientBeginColor; }
    void setGradientBeginColor(TColor color);
    TColor gradientMiddleColor() const { return m_gradientMiddleColor; }
    void setGradientMiddleColor(TColor color);
    TColor gradientEndColor() const { return m_gradientEndColor; }
    void setGradientEndColor(TColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_gradientBeginColor = WindowColor::GradientBegin;
    TColor m_gradientMiddleColor = WindowColor::GradientMiddle;
    TColor m_gradientEndColor = WindowColor::GradientEnd;
};

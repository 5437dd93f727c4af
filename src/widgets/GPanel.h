#pragma once

#include "widgets/BandGradient.h"
#include "widgets/PanelBevel.h"

#include <QWidget>

// A panel whose inner area is filled with a two- or three-colour gradient, horizontal or
// vertical, the middle colour placed at a percentage of the length: the splash window's progress
// gauge and the dialog host's thin separator. The gradient covers the caption wherever it draws.
class TGPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint color READ color WRITE setColor)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool active READ active WRITE setActive)
    Q_PROPERTY(uint color_1 READ color_1 WRITE setColor_1)
    Q_PROPERTY(uint color_2 READ color_2 WRITE setColor_2)
    Q_PROPERTY(uint color_3 READ color_3 WRITE setColor_3)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal)
    Q_PROPERTY(int percent READ percent WRITE setPercent)
public:
    explicit TGPanel(QWidget *parent = nullptr);

    // The panel's own background, seen wherever the gradient leaves a segment undrawn.
    TColor color() const { return m_color; }
    void setColor(TColor color);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const PanelBevels &bevels() const { return m_bevels; }
    void setBevels(const PanelBevels &bevels);

    bool active() const { return m_active; }
    void setActive(bool active);
    TColor color_1() const { return m_color1; }
    void setColor_1(TColor color);
    TColor color_2() const { return m_color2; }
    void setColor_2(TColor color);
    TColor color_3() const { return m_color3; }
    void setColor_3(TColor color);
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool horizontal);
    int percent() const { return m_percent; }
    // Clamped to 1..100.
    void setPercent(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGradient(QPainter &painter) const;

    TColor m_color = clBtnFace;
    QString m_caption;
    PanelBevels m_bevels;
    bool m_active = true;
    TColor m_color1 = clBtnFace;
    TColor m_color2 = clWhite;
    TColor m_color3 = 16776960;
    bool m_horizontal = true;
    int m_percent = 100;
};

// The panel's bands over `length` pixels: at 100 percent one gradient from colour 1 to colour 2,
// else the three-colour split at the percentage.
QList<ColorBand> gradientPanelBands(int length, int percent, TColor color1, TColor color2, TColor color3);

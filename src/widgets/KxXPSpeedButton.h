#pragma once

#include "widgets/PictureButtonBase.h"

// A flat toolbar button that never takes the keyboard focus, drawn from pictures: normal, hover,
// pressed, disabled, and border variants of the normal and hover pictures that mark a selected
// button (drawBorder), over an optional vertical gradient, with a rounded pressed background, a
// hover frame and a centred caption. Releasing any mouse button over it fires clicked(); only
// click() from code passes the modal result on, and the cancel flag is stored only.
class TKxXPSpeedButton : public PictureButtonBase {
    Q_OBJECT
    Q_PROPERTY(bool drawBorder READ drawBorder WRITE setDrawBorder)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
public:
    explicit TKxXPSpeedButton(QWidget *parent = nullptr);

    const QImage &imageBorder() const { return m_imageBorder; }
    void setImageBorder(const QImage &image);
    const QImage &imageBorderOver() const { return m_imageBorderOver; }
    void setImageBorderOver(const QImage &image);

    // The selected look: border pictures in place of the normal and hover ones (no fallback),
    // solid outline, inner corner pixels.
    bool drawBorder() const { return m_drawBorder; }
    void setDrawBorder(bool drawBorder);
    // No background fill and no gradient.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // Gives the containing dialog the button's modal result; fires nothing.
    void click();

protected:
    QImage sizingPicture() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_imageBorder;
    QImage m_imageBorderOver;
    bool m_drawBorder = false;
    bool m_transparent = true;
};

/*
 * Adds a second pair of pictures to the shared button: the drawBorder flag decides which pair
 * paintEvent() draws and which picture sizingPicture() offers for automatic sizing. The mouse
 * handlers emit their signals first and then replace the whole state, so a handler still sees the
 * look from before the event.
 */
#include "widgets/KxXPSpeedButton.h"

#include <QMouseEvent>
#include <QPainter>

TKxXPSpeedButton::TKxXPSpeedButton(QWidget *parent) : PictureButtonBase(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TKxXPSpeedButton::setImageBorder(const QImage &image)
{
    m_imageBorder = image;
    applyAutoSizing();
    update();
}

void TKxXPSpeedButton::setImageBorderOver(const QImage &image)
{
    m_imageBorderOver = image;
    // The hover picture has no part in sizing, so a repaint is enough.
    update();
}

void TKxXPSpeedButton::setDrawBorder(bool drawBorder)
{
    m_drawBorder = drawBorder;
    // The flag swaps the picture the size is taken from, so the button may change size when it is
    // selected.
    applyAutoSizing();
    update();
}

void TKxXPSpeedButton::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TKxXPSpeedButton::click()
{
    giveModalResultToDialog();
}

QImage TKxXPSpeedButton::sizingPicture() const
{
    return m_drawBorder ? m_imageBorder : imageNormal();
}

void TKxXPSpeedButton::paintEvent(QPaintEvent *)
{
    PictureButtonFace face = sharedFace();
    face.transparent = m_transparent;
    face.drawBorder = m_drawBorder;
    if (m_drawBorder) {
        face.normalPicture = m_imageBorder;
        face.overPicture = m_imageBorderOver;
    }
    QPainter painter(this);
    paintPictureButton(painter, size(), face);
}

void TKxXPSpeedButton::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button());
    const bool inside = rect().contains(event->position().toPoint());
    setMouseInside(inside);
    // Any mouse button pressed inside shows the pressed look, not only the left one.
    setState(inside ? bsOver | bsPressed | bsClicked : TButtonStates(bsNormal));
}

void TKxXPSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button());
    if (rect().contains(event->position().toPoint()))
        emit clicked();
    setState(bsNormal);
}

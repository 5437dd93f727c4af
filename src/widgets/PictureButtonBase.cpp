/*
 * Holds the look and mouse state that the picture buttons share and hands it to the painting code
 * as one PictureButtonFace. Setters store a value and ask for a repaint; those that affect the
 * size also go through applyAutoSizing(), which takes its measure from the virtual
 * sizingPicture(). Enter, leave and move events meet in followMouse(), which changes the state
 * only when the pointer crosses the edge. A subclass starts its painting from sharedFace() and
 * then sets what is its own.
 */
#include "widgets/PictureButtonBase.h"

#include "widgets/ModalDialog.h"
#include "widgets/PictureButtonGeometry.h"

#include <QMouseEvent>

namespace {
constexpr QSize DefaultSize(50, 24);
}

PictureButtonBase::PictureButtonBase(QWidget *parent) : QWidget(parent), m_font{dialogFont(), clWhite}
{
    resize(DefaultSize);
}

void PictureButtonBase::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void PictureButtonBase::setCaptionFont(const VclFont &font)
{
    m_font = font;
    update();
}

void PictureButtonBase::setTextTopMargin(int margin)
{
    m_textTopMargin = margin;
    update();
}

void PictureButtonBase::setTextLeftMargin(int margin)
{
    m_textLeftMargin = margin;
    update();
}

void PictureButtonBase::setImageNormal(const QImage &image)
{
    m_imageNormal = image;
    applyAutoSizing();
    update();
}

void PictureButtonBase::setImageOver(const QImage &image)
{
    m_imageOver = image;
    update();
}

void PictureButtonBase::setImagePressed(const QImage &image)
{
    m_imagePressed = image;
    update();
}

void PictureButtonBase::setImageDisabled(const QImage &image)
{
    m_imageDisabled = image;
    update();
}

void PictureButtonBase::setImageCopy(bool)
{
    // The argument is not read: any call overwrites these three with the current normal picture. A
    // normal picture set later is not copied to them.
    m_imageOver = m_imagePressed = m_imageDisabled = m_imageNormal;
    update();
}

void PictureButtonBase::setImageMargins(const TImageMargins &margins)
{
    m_imageMargins = margins;
    update();
}

void PictureButtonBase::setImageDrawingPriority(const TImageDrawingPriority &priority)
{
    m_priority = priority;
    update();
}

void PictureButtonBase::setDrawInnerHover(bool drawInnerHover)
{
    m_drawInnerHover = drawInnerHover;
    update();
}

void PictureButtonBase::setAutoSizing(bool autoSizing)
{
    m_autoSizing = autoSizing;
    // Switching it off leaves the button at the size it has.
    applyAutoSizing();
    update();
}

void PictureButtonBase::setStartColor(TColor color)
{
    m_startColor = color;
    update();
}

void PictureButtonBase::setEndColor(TColor color)
{
    m_endColor = color;
    update();
}

void PictureButtonBase::setLineColor(TColor color)
{
    m_lineColor = color;
    update();
}

void PictureButtonBase::setInnerLineColor(TColor color)
{
    m_innerLineColor = color;
    update();
}

void PictureButtonBase::setDownColor(TColor color)
{
    m_downColor = color;
    update();
}

void PictureButtonBase::setState(TButtonStates state)
{
    // Replaces the whole set, so callers must add the flags they want to keep, such as the focus.
    m_state = state;
    update();
}

void PictureButtonBase::followMouse(bool inside)
{
    // Moves within the button arrive again and again; only a change of side may run the enter or
    // leave step.
    if (inside == m_mouseInside)
        return;
    m_mouseInside = inside;
    // The focus is added afresh, so it is kept whatever the step returns.
    setState((inside ? afterMouseEnter(m_state) : afterMouseLeave(m_state)) | focusState());
}

void PictureButtonBase::giveModalResultToDialog() const
{
    // In a window that is not a ModalDialog nothing happens. The result is passed on whatever it
    // is, and None clears one the dialog was given before.
    if (ModalDialog *dialog = owningModalDialog(*this))
        dialog->setModalResult(m_modalResult);
}

void PictureButtonBase::applyAutoSizing()
{
    // resize() leads back here through resizeEvent(); this ends once autoSized() returns the size
    // the widget already has.
    if (m_autoSizing)
        resize(PictureButtonGeometry::autoSized(size(), sizingPicture().size()));
}

PictureButtonFace PictureButtonBase::sharedFace() const
{
    // Border and transparency are not filled in here; the subclass sets them before painting.
    PictureButtonFace face;
    face.state = m_state;
    face.enabled = isEnabled();
    face.drawDownState = m_drawDownState;
    face.drawInnerHover = m_drawInnerHover;
    face.startColor = m_startColor;
    face.endColor = m_endColor;
    face.lineColor = m_lineColor;
    face.innerLineColor = m_innerLineColor;
    face.downColor = m_downColor;
    face.parentColor = palette().color(QPalette::Window);
    face.normalPicture = m_imageNormal;
    face.overPicture = m_imageOver;
    face.pressedPicture = m_imagePressed;
    face.disabledPicture = m_imageDisabled;
    face.margins = m_imageMargins;
    face.priority = m_priority;
    face.caption = m_caption;
    face.font = m_font;
    face.textLeftMargin = m_textLeftMargin;
    face.textTopMargin = m_textTopMargin;
    return face;
}

void PictureButtonBase::resizeEvent(QResizeEvent *)
{
    // A size given from outside is adjusted to the picture again while automatic sizing is on.
    applyAutoSizing();
}

void PictureButtonBase::enterEvent(QEnterEvent *)
{
    followMouse(true);
}

void PictureButtonBase::leaveEvent(QEvent *)
{
    followMouse(false);
}

// While a mouse button is held the button keeps the mouse: moving across its edge shows the
// pressed look going and coming back.
void PictureButtonBase::mouseMoveEvent(QMouseEvent *event)
{
    // Qt sends no enter or leave events during that hold, so the position is tested here.
    followMouse(rect().contains(event->position().toPoint()));
}

/*
 * Paints a picture button from a PictureButtonFace in layers, later ones on top: background, hover
 * frame, pressed background, pictures, caption. paintPictureButton sets up one FacePainter per
 * paint and picks the layers by the state flags, while paintButtonHeldDown adds just the pressed
 * background and the caption to what the painter already shows. The layers share m_penVisible: it
 * starts as the border setting, a drawn hover frame turns it on, and drawDown reads it, so the
 * order of the calls changes the result.
 */
#include "widgets/PictureButtonPainter.h"

#include "widgets/BandGradient.h"
#include "widgets/PictureButtonGeometry.h"

#include <QPainter>

using namespace PictureButtonGeometry;

namespace {

// Draws the parts in the order the button asks for them, keeping track of whether the outline
// pen is visible, which the pressed background inherits from the steps before it.
class FacePainter {
public:
    FacePainter(QPainter &painter, const QSize &size, const PictureButtonFace &face)
        : m_painter(painter), m_size(size), m_face(face), m_penVisible(face.drawBorder)
    {
    }

    void drawNormal()
    {
        m_penVisible = m_face.drawBorder;
        // Without a border this fill also takes in column 0 and row 0, which lie outside the
        // gradient that starts at 1, 1.
        if (!m_face.transparent)
            m_painter.fillRect(interior(), vclColor(m_face.endColor));
        if (m_penVisible)
            drawOutline(vclColor(m_face.lineColor));
        if (!m_face.transparent)
            paintBands(m_painter, QPoint(1, 1), m_size.width() - 2, GradientDirection::AlongY,
                       FillBandGradient(m_size.height() - 2, m_face.startColor, m_face.endColor));
        // The corner pixels come after the fills, which would otherwise paint over them.
        setPixels(outerCorners(m_size), m_face.parentColor);
        drawInnerCorners();
    }

    void drawHoverFrame()
    {
        if (!m_face.drawInnerHover)
            return;
        // Leaves the pen on for drawDown: a borderless button that is hovered and pressed gets an
        // outline, but with drawInnerHover off it gets none.
        m_penVisible = true;
        const QColor color = vclColor(m_face.innerLineColor);
        const HoverFrame frame = hoverFrame(m_size);
        for (const QRect &line : frame.lines)
            m_painter.fillRect(line, color);
        setPixels(frame.corners, color);
    }

    // A rounded rectangle: the outline leaves out the corner pixels.
    void drawDown()
    {
        if (!m_face.drawDownState)
            return;
        m_painter.fillRect(interior(), vclColor(m_face.downColor));
        if (m_penVisible)
            drawOutline(vclColor(m_face.lineColor));
        drawInnerCorners();
    }

    void drawPicture(const QImage &picture, int leftMargin, int topMargin)
    {
        if (!picture.isNull())
            m_painter.drawImage(centredPicture(m_size, picture.size(), leftMargin, topMargin), picture);
    }

    void drawCaption()
    {
        if (m_face.caption.isEmpty())
            return;
        const QFontMetrics metrics(m_face.font.font);
        const QSize text(metrics.horizontalAdvance(m_face.caption), metrics.height());
        const QPoint topLeft = captionTopLeft(m_size, text, m_face.textLeftMargin, m_face.textTopMargin);
        m_painter.setFont(m_face.font.font);
        m_painter.setPen(vclColor(m_face.font.color));
        // drawText expects the baseline, so the ascent is added to the centred top edge.
        m_painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), m_face.caption);
    }

private:
    // Inside the outline; without one the fill reaches the left and top edges, as a fill without
    // a pen does.
    QRect interior() const
    {
        // For a 20 by 10 button this is 18 by 8 pixels from 1, 1 with the pen, and 19 by 9 from 0,
        // 0 without it.
        return m_penVisible ? QRect(1, 1, m_size.width() - 2, m_size.height() - 2)
                            : QRect(0, 0, m_size.width() - 1, m_size.height() - 1);
    }

    // The edges without their corner pixels, which the callers colour themselves.
    void drawOutline(const QColor &color)
    {
        const int w = m_size.width();
        const int h = m_size.height();
        for (const QRect &edge :
             {QRect(1, 0, w - 2, 1), QRect(1, h - 1, w - 2, 1), QRect(0, 1, 1, h - 2), QRect(w - 1, 1, 1, h - 2)})
            m_painter.fillRect(edge, color);
    }

    void drawInnerCorners()
    {
        // Asks for the border setting and not for m_penVisible, so a pen turned on by the hover
        // frame does not bring these pixels with it.
        if (m_face.drawBorder)
            setPixels(innerCorners(m_size), vclColor(m_face.lineColor));
    }

    void setPixels(const std::array<QPoint, 4> &pixels, const QColor &color)
    {
        for (const QPoint &pixel : pixels)
            m_painter.fillRect(QRect(pixel, QSize(1, 1)), color);
    }

    QPainter &m_painter;
    QSize m_size;
    // Only a reference, so the face has to outlive this object.
    const PictureButtonFace &m_face;
    bool m_penVisible;
};

} // namespace

void paintPictureButton(QPainter &painter, const QSize &size, const PictureButtonFace &face)
{
    FacePainter parts(painter, size, face);
    const TImageMargins &m = face.margins;
    const bool normal = face.state.testFlag(bsNormal);
    const bool over = face.state.testFlag(bsOver);

    parts.drawNormal();
    if (over)
        parts.drawHoverFrame();
    if (face.state.testFlag(bsPressed))
        parts.drawDown();
    // With double drawing a disabled button goes on to the pictures of its state, and the disabled
    // picture is not used.
    if (!face.priority.doubleDrawing() && !face.enabled) {
        parts.drawPicture(face.disabledPicture, m.disabledLeft, m.disabledTop);
        parts.drawCaption();
        return;
    }
    // Without double drawing the stored priority is ignored and the hover picture comes second.
    // The order matters only when the state holds both bsNormal and bsOver.
    const bool hoverFirst = face.priority.doubleDrawing() && face.priority.normalPriority() == TDrawingPriority::Second;
    if (over && hoverFirst)
        parts.drawPicture(face.overPicture, m.overLeft, m.overTop);
    if (normal)
        parts.drawPicture(face.normalPicture, m.normalLeft, m.normalTop);
    if (over && !hoverFirst)
        parts.drawPicture(face.overPicture, m.overLeft, m.overTop);
    if (face.state.testFlag(bsPressed))
        parts.drawPicture(face.pressedPicture, m.pressedLeft, m.pressedTop);
    parts.drawCaption();
}

void paintButtonHeldDown(QPainter &painter, const QSize &size, const PictureButtonFace &face)
{
    FacePainter parts(painter, size, face);
    // No earlier layer has run here, so the outline depends on drawBorder alone.
    parts.drawDown();
    parts.drawCaption();
}

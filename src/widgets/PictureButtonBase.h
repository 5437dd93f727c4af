#pragma once

#include "widgets/PictureButtonPainter.h"

#include <QWidget>

// What the toolbar button and the focusable picture button share: caption, pictures with their
// margins and drawing order, colours, the pressed and hover looks, automatic sizing, the modal
// result, and the state that follows the mouse. Changes of the look repaint, but drawDownState.
class PictureButtonBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool drawDownState READ drawDownState WRITE setDrawDownState)
    Q_PROPERTY(bool drawInnerHover READ drawInnerHover WRITE setDrawInnerHover)
    Q_PROPERTY(bool autoSizing READ autoSizing WRITE setAutoSizing)
    Q_PROPERTY(int textTopMargin READ textTopMargin WRITE setTextTopMargin)
    Q_PROPERTY(int textLeftMargin READ textLeftMargin WRITE setTextLeftMargin)
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(bool cancel READ cancel WRITE setCancel)
public:
    QString caption() const { return m_caption; }
    virtual void setCaption(const QString &caption);
    const VclFont &captionFont() const { return m_font; }
    void setCaptionFont(const VclFont &font);
    int textTopMargin() const { return m_textTopMargin; }
    void setTextTopMargin(int margin);
    int textLeftMargin() const { return m_textLeftMargin; }
    void setTextLeftMargin(int margin);

    const QImage &imageNormal() const { return m_imageNormal; }
    void setImageNormal(const QImage &image);
    const QImage &imageOver() const { return m_imageOver; }
    void setImageOver(const QImage &image);
    const QImage &imagePressed() const { return m_imagePressed; }
    void setImagePressed(const QImage &image);
    const QImage &imageDisabled() const { return m_imageDisabled; }
    void setImageDisabled(const QImage &image);
    // Whatever is assigned, copies the normal picture into the hover, pressed and disabled ones;
    // reads false.
    bool imageCopy() const { return false; }
    void setImageCopy(bool);
    const TImageMargins &imageMargins() const { return m_imageMargins; }
    void setImageMargins(const TImageMargins &margins);
    const TImageDrawingPriority &imageDrawingPriority() const { return m_priority; }
    void setImageDrawingPriority(const TImageDrawingPriority &priority);

    // The rounded pressed background; only stored, it shows from the next repaint on.
    bool drawDownState() const { return m_drawDownState; }
    void setDrawDownState(bool drawDownState) { m_drawDownState = drawDownState; }
    // The hover frame.
    bool drawInnerHover() const { return m_drawInnerHover; }
    void setDrawInnerHover(bool drawInnerHover);
    // Grows the button to its normal picture plus 4 pixels where the picture is as large.
    bool autoSizing() const { return m_autoSizing; }
    void setAutoSizing(bool autoSizing);

    TColor startColor() const { return m_startColor; }
    void setStartColor(TColor color);
    TColor endColor() const { return m_endColor; }
    void setEndColor(TColor color);
    TColor lineColor() const { return m_lineColor; }
    void setLineColor(TColor color);
    TColor innerLineColor() const { return m_innerLineColor; }
    void setInnerLineColor(TColor color);
    TColor downColor() const { return m_downColor; }
    void setDownColor(TColor color);

    // Passed to the containing dialog by click().
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    bool cancel() const { return m_cancel; }
    virtual void setCancel(bool cancel) { m_cancel = cancel; }

    TButtonStates state() const { return m_state; }

signals:
    // When each button fires it, its class tells.
    void clicked();
    void mousePressed(Qt::MouseButton button);
    void mouseReleased(Qt::MouseButton button);

protected:
    explicit PictureButtonBase(QWidget *parent);

    void setState(TButtonStates state);
    // The states that stay whatever the mouse does (the keyboard focus).
    virtual TButtonStates focusState() const { return {}; }
    void setMouseInside(bool inside) { m_mouseInside = inside; }
    // The dialog that contains the button takes its modal result.
    void giveModalResultToDialog() const;
    void applyAutoSizing();
    // The picture automatic sizing follows.
    virtual QImage sizingPicture() const { return m_imageNormal; }
    // The face with everything the two buttons share.
    PictureButtonFace sharedFace() const;

    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The mouse crossed the button's edge (enter and leave events, or moves while held).
    void followMouse(bool inside);

    QString m_caption;
    VclFont m_font;
    int m_textTopMargin = 0;
    int m_textLeftMargin = 0;
    QImage m_imageNormal;
    QImage m_imageOver;
    QImage m_imagePressed;
    QImage m_imageDisabled;
    TImageMargins m_imageMargins;
    TImageDrawingPriority m_priority;
    bool m_drawDownState = true;
    bool m_drawInnerHover = true;
    bool m_autoSizing = false;
    TColor m_startColor = PictureButtonColor::Start;
    TColor m_endColor = PictureButtonColor::End;
    TColor m_lineColor = PictureButtonColor::Line;
    TColor m_innerLineColor = PictureButtonColor::InnerLine;
    TColor m_downColor = PictureButtonColor::Down;
    int m_modalResult = 0;
    bool m_cancel = false;
    TButtonStates m_state = bsNormal;
    bool m_mouseInside = false;
};

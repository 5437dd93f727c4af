#pragma once

#include "widgets/PictureButtonBase.h"

class QShortcut;

// The focusable picture button of the dialogs: drawn as the toolbar button on its gradient, with
// the outline always drawn and shown in the focus colour while it has the keyboard focus. It
// answers Space (pressed while held, a click on release), Return, its accelerator (Alt and the
// letter after "&" in the caption), Return anywhere in its window while it is the default button
// and Escape while it is the cancel button; a release of any mouse button over it clicks it.
// click() gives the containing dialog the modal result first, then fires clicked(), whose
// handlers may set the dialog's result back to None to keep it open.
class TKxXPImageButton : public PictureButtonBase {
    Q_OBJECT
    Q_PROPERTY(bool down READ down WRITE setDown)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setDefault)
    Q_PROPERTY(uint focusColor READ focusColor WRITE setFocusColor)
public:
    explicit TKxXPImageButton(QWidget *parent = nullptr);

    // Shown held down: only the pressed background and the caption.
    bool down() const { return m_down; }
    void setDown(bool down);
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault);
    void setCancel(bool cancel) override;
    void setCaption(const QString &caption) override;
    TColor focusColor() const { return m_focusColor; }
    void setFocusColor(TColor color);

    void click();

protected:
    TButtonStates focusState() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QShortcut *windowShortcut(const QKeySequence &key);
    void clickIfFocusable();

    bool m_down = false;
    bool m_default = false;
    TColor m_focusColor = clWhite;
    bool m_spaceHeld = false;
    QShortcut *m_returnKey;
    QShortcut *m_enterKey;
    QShortcut *m_escapeKey;
    QShortcut *m_accelerator;
};

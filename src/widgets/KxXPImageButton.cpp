/*
 * Brings mouse, focused keys and window-wide shortcuts together in click(), and keeps the look in
 * the base's state flags. The shortcuts are made once in the constructor and afterwards only
 * switched on or off by the default flag, the cancel flag and the caption. Focus and mouse
 * handlers write the state, and paintEvent() reads it back to choose the outline colour. The down
 * flag stands apart from that state: it changes the painting only, and a button shown down still
 * answers clicks.
 */
#include "widgets/KxXPImageButton.h"
#include "platform/CommandConnect.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

// The shortcuts are children of the button and are deleted with it. The accelerator has no key
// until a caption supplies one.
TKxXPImageButton::TKxXPImageButton(QWidget *parent)
    : PictureButtonBase(parent), m_returnKey(windowShortcut(Qt::Key_Return)), m_enterKey(windowShortcut(Qt::Key_Enter)),
      m_escapeKey(windowShortcut(Qt::Key_Escape)), m_accelerator(windowShortcut({}))
{
    setFocusPolicy(Qt::StrongFocus);
}

// The dialog keys reach the button wherever the focus is in its window, before the focused
// control sees them; they are switched on by the flags and the caption.
QShortcut *TKxXPImageButton::windowShortcut(const QKeySequence &key)
{
    auto *shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    // Two enabled shortcuts with the same key in one window are ambiguous to Qt and neither emits
    // activated(), so a key is claimed only while the button needs it.
    shortcut->setEnabled(false);
    connectCommand(shortcut, &QShortcut::activated, this, &TKxXPImageButton::clickIfFocusable);
    return shortcut;
}

void TKxXPImageButton::setDown(bool down)
{
    m_down = down;
    update();
}

void TKxXPImageButton::setDefault(bool isDefault)
{
    m_default = isDefault;
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    m_returnKey->setEnabled(isDefault);
    m_enterKey->setEnabled(isDefault);
}

void TKxXPImageButton::setCancel(bool cancel)
{
    PictureButtonBase::setCancel(cancel);
    m_escapeKey->setEnabled(cancel);
}

void TKxXPImageButton::setCaption(const QString &caption)
{
    PictureButtonBase::setCaption(caption);
    // "&Save" gives Alt+S. A caption without a mnemonic gives an empty sequence, which switches
    // the accelerator off, so an old letter does not outlive its caption.
    const QKeySequence accelerator = QKeySequence::mnemonic(caption);
    m_accelerator->setKey(accelerator);
    m_accelerator->setEnabled(!accelerator.isEmpty());
}

void TKxXPImageButton::setFocusColor(TColor color)
{
    m_focusColor = color;
    update();
}

void TKxXPImageButton::click()
{
    // The dialog only queues its closing here, so directly connected clicked() handlers still run
    // with it open.
    giveModalResultToDialog();
    emit clicked();
}

void TKxXPImageButton::paintEvent(QPaintEvent *)
{
    PictureButtonFace face = sharedFace();
    face.drawBorder = true;
    face.transparent = false;
    // Only this copy of the face is recoloured; the stored line colour is back at the first
    // repaint without focus.
    if (state().testFlag(bsFocused))
        face.lineColor = m_focusColor;
    QPainter painter(this);
    if (m_down)
        paintButtonHeldDown(painter, size(), face);
    else
        paintPictureButton(painter, size(), face);
}

void TKxXPImageButton::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button());
    setFocus(Qt::MouseFocusReason);
    const bool inside = rect().contains(event->position().toPoint());
    setMouseInside(inside);
    // buttons() holds everything still down, not just the button of this event: a right press
    // alone gives focus without the pressed look.
    const bool leftHeld = event->buttons().testFlag(Qt::LeftButton);
    setState(inside && leftHeld ? bsOver | bsPressed | bsClicked | bsFocused : bsNormal | bsFocused);
}

void TKxXPImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside cancels the press: neither mouseReleased() nor clicked() is emitted.
    if (!rect().contains(event->position().toPoint())) {
        setState(bsNormal | focusState());
        return;
    }
    emit mouseReleased(event->button());
    click();
    // Set after the click, so focusState() sees where a handler has moved the focus.
    setState(bsNormal | bsOver | focusState());
}

void TKxXPImageButton::focusInEvent(QFocusEvent *event)
{
    PictureButtonBase::focusInEvent(event);
    setState(state() | bsFocused);
}

void TKxXPImageButton::focusOutEvent(QFocusEvent *event)
{
    PictureButtonBase::focusOutEvent(event);
    setState(state() & ~TButtonStates(bsFocused));
}

// Space shows the pressed look until a key goes up; Return clicks. Other keys go on to the
// dialog (Escape to its cancel button).
void TKxXPImageButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_spaceHeld = true;
        setState(state() | bsPressed | bsClicked);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        break;
    default:
        event->ignore();
    }
}

// Held keys repeat their releases; only the real one counts, so holding Space clicks once.
void TKxXPImageButton::keyReleaseEvent(QKeyEvent *event)
{
    // A Space pressed in another control and released here does not click, as only a press here
    // sets m_spaceHeld.
    if (!m_spaceHeld || event->isAutoRepeat())
        return;
    // Cleared before click(), so a release that arrives while a handler runs its own event loop
    // cannot click again.
    m_spaceHeld = false;
    click();
    setState(state() & ~TButtonStates(bsPressed | bsClicked));
}

TButtonStates TKxXPImageButton::focusState() const
{
    return hasFocus() ? TButtonStates(bsFocused) : TButtonStates();
}

void TKxXPImageButton::clickIfFocusable()
{
    // The shortcuts work from anywhere in the window, so a disabled or hidden button has to turn
    // them down itself. isVisible() is also false when a parent is hidden.
    if (isEnabled() && isVisible())
        click();
}

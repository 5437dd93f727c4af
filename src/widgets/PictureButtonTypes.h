#pragma once

#include <QFlags>

// The look of a picture button, as a set of states.
enum TButtonState : quint8 {
    bsNormal = 0x01,  // the mouse is not over the button
    bsOver = 0x02,    // it is
    bsPressed = 0x04, // draw the pressed look
    bsClicked = 0x08, // a mouse button went down on the button and is still held
    bsFocused = 0x10, // the button has the keyboard focus (the focusable button only)
};
Q_DECLARE_FLAGS(TButtonStates, TButtonState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TButtonStates)

// The mouse enters or leaves the button; while a button is held the pressed look comes and goes.
TButtonStates afterMouseEnter(TButtonStates state);
TButtonStates afterMouseLeave(TButtonStates state);

// Offsets in pixels added to the centred position of each picture (Top down, Left right).
struct TImageMargins {
    int normalTop = 0; // the normal and the border picture
    int normalLeft = 0;
    int overTop = 0; // the hover and the border hover picture
    int overLeft = 0;
    int pressedTop = 0;
    int pressedLeft = 0;
    int disabledTop = 0;
    int disabledLeft = 0;

    friend bool operator==(const TImageMargins &, const TImageMargins &) = default;
};

enum class TDrawingPriority : quint8 { First = 1, Second = 2 };

// Which of the normal and the hover picture is drawn first. Setting either priority gives the
// other one the other value. With double drawing both are drawn in that order and a disabled
// button still shows them.
class TImageDrawingPriority {
public:
    bool doubleDrawing() const { return m_doubleDrawing; }
    void setDoubleDrawing(bool doubleDrawing) { m_doubleDrawing = doubleDrawing; }
    TDrawingPriority normalPriority() const { return m_normalPriority; }
    void setNormalPriority(TDrawingPriority priority);
    TDrawingPriority hoverPriority() const { return m_hoverPriority; }
    void setHoverPriority(TDrawingPriority priority);

    friend bool operator==(const TImageDrawingPriority &, const TImageDrawingPriority &) = default;

private:
    bool m_doubleDrawing = false;
    TDrawingPriority m_normalPriority = TDrawingPriority::First;
    TDrawingPriority m_hoverPriority = TDrawingPriority::Second;
};

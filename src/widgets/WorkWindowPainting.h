#pragma once

class QWidget;

// A window shown for work that lets no events through until it ends (a wait or progress window)
// is on the screen whole before that work starts. The window system asks for a new window's
// contents only some time after it is shown; a window left to the next event would stay empty
// and see-through for the whole work. Waits for that request no longer than a moment, then paints
// the window at once.
void paintShownWorkWindow(QWidget &window);

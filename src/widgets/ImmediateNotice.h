#pragma once

#include <QString>

// A text shown over the active window while the window's thread is held by a wait that does not
// return to the event loop: it is painted at once, without the event loop, and goes away as soon
// as the event loop runs again. It never covers a message: while one is open, it is shown on the
// window beneath, and the message is painted first.
namespace ImmediateNotice {

// The notice's object name, for tests.
inline constexpr char ObjectName[] = "ImmediateNotice";

// Shows the text; without a window to show it on, nothing.
void show(const QString &text);
// Takes the notice off every window at once, before the event loop runs: a message about the
// wait's outcome is not to be hidden behind it.
void hide();

} // namespace ImmediateNotice

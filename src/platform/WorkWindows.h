#pragma once

class QWidget;

// Windows that stand for work going on (a wait or a progress window) step aside whenever the
// program asks or tells the user something: kept on top, they would hide the message, and with
// it the end of the wait. A window shown modally is an answer itself and stays.
namespace WorkWindows {

// Makes the window one that steps aside.
void enlist(QWidget &window);
// Hides every enlisted window that is shown without being modal; only in the window thread.
void stepAside();

} // namespace WorkWindows

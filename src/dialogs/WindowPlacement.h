#pragma once

class QWidget;

// Centres a window over the program's main window, or on the screen while there is none yet.
void centreOverMainWindow(QWidget &window);

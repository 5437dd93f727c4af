#pragma once

// Qt's own dialogs (file and folder choosers, the print dialog, the buttons of message boxes)
// speak German like the rest of the program: installs Qt's German translation into the running
// application. False when the translation is not installed on this machine; the dialogs then
// stay English.
bool installQtGermanTexts();

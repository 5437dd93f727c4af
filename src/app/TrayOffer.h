#pragma once

#include <QString>

// Whether the desktop has a tray (notification area) in which the program can leave its icon.
bool desktopHasTray();

// Why the commands and settings about the tray are left out on a desktop without one; their tool
// tips say it.
QString noTrayReason();

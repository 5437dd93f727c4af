#pragma once

#include <QIcon>

// The program's icon, drawn at every size a window frame or a tray asks for: a blue tile with the
// program's initial. The main window carries it, and the tray shows it.
QIcon programIcon();

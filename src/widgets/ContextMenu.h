#pragma once

class QAbstractScrollArea;
class QMenu;

// Opens the menu where a list or grid is right-clicked (the menu is not owned).
void popUpOnRightClick(QAbstractScrollArea &view, QMenu &menu);

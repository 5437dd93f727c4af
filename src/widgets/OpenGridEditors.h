#pragma once

class QWidget;

// Stores what the open in-place editors of the grids inside the widget hold, as Enter does; false
// when a grid refused its editor's text. A dialog's OK, or a frame's own OK handler, calls it first.
bool commitOpenGridEditors(QWidget &owner);

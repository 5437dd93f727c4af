#pragma once

class QWidget;

// Grows a form whose controls sit at fixed positions with a dialogs' font larger than the one it
// was drawn for: the form and every placed control move and grow by the font's growth, so their
// texts keep their room. Controls a layout places are left to it. Nothing changes at the default
// font size.
void growWithDialogFont(QWidget &form);

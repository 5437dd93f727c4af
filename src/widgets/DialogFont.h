#pragma once

#include "widgets/VclColor.h"

#include <QFont>

// The dialogs' font "MS Sans Serif" of height -11 (8 points): DejaVu Sans at pixel size 11, so
// pictures look the same on every machine that has fonts-dejavu-core.
QFont dialogFont();
// How much larger the dialogs' font is than the 11 pixels that forms placed at fixed positions
// were drawn for: 1 at the default size.
double dialogFontGrowth();
QFont boldDialogFont();

// A font with its colour, as the stored font settings and the dialogs' designs carry it.
struct VclFont {
    QFont font;
    TColor color = clWindowText;
};

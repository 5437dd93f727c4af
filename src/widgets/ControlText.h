#pragma once

#include "widgets/VclColor.h"

#include <optional>

class QString;
class QWidget;

// The one Text of the controls that show a single text: line edits (labelled ones too), labels
// and combo boxes. A combo box that can be edited gives and takes its edit text; a drop-down list
// gives its current item and selects the item with the text (none when no item has it).

// The control's text; nothing for a control of another kind.
std::optional<QString> controlText(const QWidget &control);
// False for a control of another kind, which keeps its state.
bool setControlText(QWidget &control, const QString &text);
// How many characters the user may type into the control; controls without an edit ignore it.
void setControlMaxLength(QWidget &control, int length);

// The colour of the control's face where its text is shown, as a VCL control's Color.
void setControlColor(QWidget &control, TColor color);
QColor controlColor(const QWidget &control);

#pragma once

#include <QPoint>
#include <QSize>

// Where and how the dialog host stands on the screen.
namespace HostLayout {

// The workstation setting FORMSTYLE; any other value counts as Full.
enum FormStyle { Automatic = 0, Full = 1, Minimal = 2 };

// Automatic: compact when the host would fill the screen's width or height; Full: never;
// Minimal: always.
bool isCompact(int formStyle, QSize form, QSize screen);

// The top-left corner that centres the form on the screen, negative for a form larger than it.
QPoint centred(QSize form, QSize screen);

} // namespace HostLayout

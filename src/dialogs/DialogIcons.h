#pragma once

#include <QPixmap>

// The pictures of the message dialog, drawn on the dialog's blue.
namespace DialogIcons {

// Indexes the callers use; the others are drawn as well.
enum Icon { Error = 0, Notice = 3, Input = 5, Question = 6 };
constexpr int Count = 10;
constexpr int Size = 95;

// A black disc with a light-blue outlined symbol: 0 cross, 1 two arrows chasing each other in a
// rectangle, 2 lightning bolt, 3 letter i, 4 check mark, 5 push pin, 6 question mark, 7 two
// circular arrows, 8 exclamation mark, 9 window frame. An index out of range gives the bare disc.
QPixmap icon(int index);

// The 5 × 100 edge between the picture and the text: three columns of the blue and two that
// fade to white at mid-height and back.
QPixmap edgeStrip();

} // namespace DialogIcons

#pragma once

#include <QString>

// The text of a message as a box that wraps it at its own width shows it best: a line break
// inside a sentence, which only split the sentence for a narrower box ("… auf diesen \nneuen
// Wert …"), becomes a blank, so the box breaks the sentence between phrases where its width ends.
// Breaks that end a sentence, a heading (":"), an empty line or come before a list entry stay.
QString withSentencesJoined(const QString &text);

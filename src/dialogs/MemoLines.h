#pragma once

#include <QFont>
#include <QString>

// The number of lines a word-wrapped memo of the given text width shows for the text; an empty
// last line, as after a closing line break, does not count.
int wrappedLineCount(const QString &text, const QFont &font, int width);

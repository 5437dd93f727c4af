#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The lines of a text as a string list takes them, whichever line ends it uses: an empty last
// line, as after a closing line break, is left out, so an empty text gives none.
QStringList textLines(const QString &text);

// The number of lines a word-wrapped memo of the given text width shows for the text's lines.
int wrappedLineCount(const QString &text, const QFont &font, int width);

#pragma once

#include <QString>
#include <QStringList>

// The lines of a text as a string list takes them, whichever line ends it uses: an empty last
// line, as after a closing line break, is left out, so an empty text gives none.
QStringList textLines(const QString &text);

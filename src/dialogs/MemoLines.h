#pragma once

#include "platform/TextLines.h"

#include <QFont>
#include <QString>

// The number of lines a word-wrapped memo of the given text width shows for the text's lines.
int wrappedLineCount(const QString &text, const QFont &font, int width);

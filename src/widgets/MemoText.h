#pragma once

#include <QStringList>

class QPlainTextEdit;

// A memo's lines as a string list holds them: an empty memo has none, and a last line is never
// an empty one added by a closing line break.
QStringList memoLines(const QPlainTextEdit &memo);
void setMemoLines(QPlainTextEdit &memo, const QStringList &lines);

#pragma once

#include <QString>

// Record widths count characters, and each character becomes one byte of the file. So a text is
// composed first (a "u" with a combining diaeresis becomes "ü"), and a character outside the
// 16-bit range, which no code page of the file has, becomes "?".
QString dtaText(const QString &text);

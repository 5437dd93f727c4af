#pragma once

#include <QString>

// Record widths count characters, and each character becomes one byte of the file. So a text is
// composed first (a "u" with a combining diaeresis becomes "ü"), and a character outside the
// 16-bit range, which no code page of the file has, becomes "?".
QString dtaText(const QString &text);

// The text in the characters a bank accepts in a DTAUS record, in either case: digits, letters,
// the blank, ". , & - / + * $ %" and "Ä Ö Ü ß". A letter with an accent becomes its base letter,
// "Æ" and "Œ" become "AE" and "OE"; every other character becomes a blank.
QString dtausCharacters(const QString &text);

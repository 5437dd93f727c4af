#pragma once

// Tolerant conversions of texts to numbers: an empty or unreadable text gives the caller's default
// and nothing is reported.

#include "platform/StrToInt.h" // SafeStrToInt, the program's integer rule

#include <QString>

// Reads with the workstation's decimal separator after dropping every character but "-", the digits
// and that separator, so "1.234,56 EUR" reads as 1234.56 and, under ",", "1.5" as 15.
double SafeStrToFloat(const QString &text, double defaultValue);

// The same reading, narrowed to a 32-bit float.
float SafeStrToFloatInt(const QString &text, float defaultValue);

#pragma once

#include <QString>

// The one integer reading rule of the program (settings files and text conversions alike):
// leading blanks, an optional sign, then decimal digits in the 32-bit range or up to eight
// hexadecimal digits behind "$", "x", "X", "0x" or "0X" taken as a 32-bit pattern; nothing may
// follow. Anything else gives the default.
int SafeStrToInt(const QString &text, int defaultValue);

#pragma once

#include <QString>
#include <cstdint>

// The one integer reading rule of the program (settings files and text conversions alike):
// leading blanks, an optional sign, then decimal digits in the 32-bit range or up to eight
// hexadecimal digits behind "$", "x", "X", "0x" or "0X" taken as a 32-bit pattern; nothing may
// follow. Anything else gives the default.
int SafeStrToInt(const QString &text, int defaultValue);

// The same rule in 64 bits: decimal digits in the 64-bit range or up to sixteen hexadecimal
// digits taken as a 64-bit pattern. Reads seconds that lie beyond January 2038.
int64_t SafeStrToInt64(const QString &text, int64_t defaultValue);

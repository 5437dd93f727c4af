#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// A stored whole number (an id or civil seconds): optional blanks and sign, then decimal digits;
// nothing for any other text, the empty one included.
std::optional<int64_t> storedWholeNumber(const QString &text);

// Stored civil seconds, read strictly: a text that is no whole number raises
// IntegerConversionError.
int64_t storedSeconds(const QString &text);

// Stored civil seconds as the workstation's short date, the time of day dropped and no time zone
// applied; raises as storedSeconds.
QString storedDateText(const QString &seconds);

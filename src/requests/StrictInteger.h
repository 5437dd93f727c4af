#pragma once

#include <QString>
#include <cstdint>

// The strict reading of a whole number: an optional "-" and decimal digits, nothing else. A text
// that is no whole number throws std::invalid_argument, which ends the operation that read it and
// reaches the application's exception handler.
int64_t strictInteger(const QString &text);

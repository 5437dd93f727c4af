#pragma once

#include <QString>
#include <optional>

// The text as a whole decimal number, when it is one; statements write ids only this way, so a
// stored text never reaches SQL unquoted.
inline std::optional<qint64> wholeNumberOf(const QString &text)
{
    bool whole = false;
    const qint64 value = text.toLongLong(&whole, 10);
    if (!whole)
        return std::nullopt;
    return value;
}

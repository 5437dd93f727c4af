/*
 * Parses stored numbers in one place: storedSeconds turns the empty result of storedWholeNumber
 * into an exception, and storedDateText builds on storedSeconds.
 */
#include "booking/StoredDate.h"

#include "masterdata/OwnerList.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

#include <QRegularExpression>

std::optional<int64_t> storedWholeNumber(const QString &text)
{
    // Refuses trailing blanks as in "12 ", which the trimmed conversion below would accept.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Digits beyond 64 bits pass the pattern but fail here.
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

int64_t storedSeconds(const QString &text)
{
    const std::optional<int64_t> value = storedWholeNumber(text);
    if (!value)
        throw IntegerConversionError(text);
    return *value;
}

QString storedDateText(const QString &seconds)
{
    return shortDateText(civilDate(storedSeconds(seconds)));
}

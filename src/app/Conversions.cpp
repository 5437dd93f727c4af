/*
 * Both conversions share one tolerant parser and fall back to the caller's default when it yields
 * no number.
 */
#include "app/Conversions.h"

#include "platform/NumberFormat.h"

double SafeStrToFloat(const QString &text, double defaultValue)
{
    return NumberFormat::parseTolerant(text).value_or(defaultValue);
}

float SafeStrToFloatInt(const QString &text, float defaultValue)
{
    const auto value = NumberFormat::parseTolerant(text);
    return value ? static_cast<float>(*value) : defaultValue;
}

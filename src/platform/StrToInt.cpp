#include "platform/StrToInt.h"

#include <cstdint>
#include <optional>

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<uint32_t> hexPattern(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (QChar c : digits) {
        const int nibble = hexDigitValue(c);
        if (nibble < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(nibble);
    }
    return value;
}

std::optional<int64_t> decimalMagnitude(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    return value;
}

// The digits behind a hexadecimal prefix, or a null view when the text has none.
QStringView hexDigitsAfterPrefix(QStringView text)
{
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return text.mid(2);
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        return text.mid(1);
    return {};
}

} // namespace

int SafeStrToInt(const QString &text, int defaultValue)
{
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    if (const QStringView hex = hexDigitsAfterPrefix(rest); !hex.isNull()) {
        const auto pattern = hexPattern(hex);
        if (!pattern)
            return defaultValue;
        return static_cast<int32_t>(negative ? 0u - *pattern : *pattern);
    }
    const auto magnitude = decimalMagnitude(rest);
    if (!magnitude)
        return defaultValue;
    const int64_t value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return defaultValue;
    return static_cast<int>(value);
}

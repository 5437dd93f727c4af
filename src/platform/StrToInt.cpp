/*
 * Reads decimal or prefixed hexadecimal text as a 32-bit or 64-bit integer and returns the
 * caller's default when the text does not fit. One template serves both widths: it skips leading
 * blanks, takes at most one sign and hands the whole rest to one of two digit readers, so a
 * trailing blank fails.
 */
#include "platform/StrToInt.h"

#include <limits>
#include <optional>
#include <type_traits>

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

// Leading zeros count towards maxDigits: $000000001 has nine digits and fails for 32 bits. With at
// most 16 digits the shifts lose no bits.
std::optional<uint64_t> hexPattern(QStringView digits, qsizetype maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        const int nibble = hexDigitValue(c);
        if (nibble < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<uint64_t>(nibble);
    }
    return value;
}

// The digits' value, or nothing when a character is no digit or the value exceeds the limit.
std::optional<uint64_t> decimalMagnitude(QStringView digits, uint64_t limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const uint64_t digit = c.unicode() - u'0';
        // Tested before multiplying, so value never passes the limit. With limit 2147483647 and
        // digit 8 the quotient is 214748363, so 214748364 is refused; with digit 7 it is 214748364
        // and passes.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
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

template <typename Int> Int readInteger(const QString &text, Int defaultValue)
{
    using Unsigned = std::make_unsigned_t<Int>;
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    // A prefix without digits gives an empty view that is not null, so "$" is refused here and not
    // tried as decimal.
    if (const QStringView hex = hexDigitsAfterPrefix(rest); !hex.isNull()) {
        const auto pattern = hexPattern(hex, qsizetype(sizeof(Int) * 2));
        if (!pattern)
            return defaultValue;
        // Hexadecimal digits are taken as a bit pattern: for 32 bits $FFFFFFFF gives -1, and
        // -$FFFFFFFF gives 1.
        const auto bits = static_cast<Unsigned>(*pattern);
        return static_cast<Int>(negative ? Unsigned(0) - bits : bits);
    }
    // The most negative value has one more than the largest positive one.
    const uint64_t largest = static_cast<uint64_t>(std::numeric_limits<Int>::max());
    const auto magnitude = decimalMagnitude(rest, negative ? largest + 1 : largest);
    if (!magnitude)
        return defaultValue;
    // Negated as unsigned because 2147483648 has no positive int32_t: 0 - 0x80000000 stays
    // 0x80000000, which converts to -2147483648.
    const auto bits = static_cast<Unsigned>(*magnitude);
    return static_cast<Int>(negative ? Unsigned(0) - bits : bits);
}

} // namespace

int SafeStrToInt(const QString &text, int defaultValue)
{
    return readInteger<int32_t>(text, defaultValue);
}

int64_t SafeStrToInt64(const QString &text, int64_t defaultValue)
{
    return readInteger<int64_t>(text, defaultValue);
}

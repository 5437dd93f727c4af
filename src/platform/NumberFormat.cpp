#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr int SignificantDigits = 15;
// Below this the general form switches to an exponent.
constexpr int SmallestPlainExponent = -5;

// |value| as 15 significant decimal digits d0 d1 … d14 and the power of ten of d0.
struct Decimal15 {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal15 decimal15(double value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view text(buffer, written.ptr - buffer); // "d.dddddddddddddde+XX"
    const size_t exponentMark = text.find('e');

    Decimal15 decimal;
    decimal.negative = std::signbit(value);
    decimal.digits.push_back(text[0]);
    decimal.digits.append(text.substr(2, exponentMark - 2));
    const char *exponentStart = text.data() + exponentMark + 1;
    const bool negativeExponent = *exponentStart == '-';
    std::from_chars(exponentStart + 1, text.data() + text.size(), decimal.exponent);
    if (negativeExponent)
        decimal.exponent = -decimal.exponent;
    return decimal;
}

void incrementDecimal(std::string &digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of |value| × 10^decimals rounded half away from zero, without leading zeros; empty
// for zero.
std::string scaledDigits(const Decimal15 &decimal, int decimals)
{
    const int kept = decimal.exponent + 1 + decimals;
    if (kept < 0)
        return {};
    std::string digits;
    if (kept >= SignificantDigits) {
        digits = decimal.digits + std::string(kept - SignificantDigits, '0');
    } else {
        digits = decimal.digits.substr(0, kept);
        if (decimal.digits[kept] >= '5')
            incrementDecimal(digits);
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString fixedHalfAwayFromZero(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const Decimal15 decimal = decimal15(value);
    std::string digits = scaledDigits(decimal, decimals);
    const bool negative = decimal.negative && !digits.empty();
    if (digits.size() < size_t(decimals + 1))
        digits.insert(0, decimals + 1 - digits.size(), '0');
    QString text = QString::fromLatin1(digits);
    if (decimals > 0)
        text.insert(text.size() - decimals, separator);
    return negative ? u'-' + text : text;
}

QString plainForm(const Decimal15 &decimal, QChar separator)
{
    QString integerPart;
    QString fraction;
    if (decimal.exponent >= 0) {
        const size_t integerDigits = decimal.exponent + 1;
        std::string integer = decimal.digits.substr(0, integerDigits);
        integer.resize(integerDigits, '0');
        integerPart = QString::fromLatin1(integer);
        if (decimal.digits.size() > integerDigits)
            fraction = QString::fromLatin1(decimal.digits.substr(integerDigits));
    } else {
        integerPart = QStringLiteral("0");
        fraction = QString(-decimal.exponent - 1, u'0') + QString::fromLatin1(decimal.digits);
    }
    return fraction.isEmpty() ? integerPart : integerPart + separator + fraction;
}

QString scientificForm(const Decimal15 &decimal, QChar separator)
{
    QString mantissa(QChar::fromLatin1(decimal.digits[0]));
    if (decimal.digits.size() > 1)
        mantissa += separator + QString::fromLatin1(decimal.digits.substr(1));
    return mantissa + u'E' + QString::number(decimal.exponent);
}

bool isPlainDecimal(QStringView text, QChar separator)
{
    if (text.startsWith(u'-'))
        text = text.mid(1);
    int digits = 0;
    int separators = 0;
    for (QChar c : text) {
        if (c == separator)
            ++separators;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return false;
    }
    return digits > 0 && separators <= 1;
}

// The whole text as a number once the separator is read as "."; the text holds only ASCII.
std::optional<double> readAscii(const QString &text, QChar separator)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (QChar c : text)
        ascii.push_back(c == separator ? '.' : c.toLatin1());
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

} // namespace

namespace NumberFormat {

QString twoDecimals(double value, QChar separator)
{
    return fixedHalfAwayFromZero(value, 2, separator);
}

QString wholeNumber(double value)
{
    return fixedHalfAwayFromZero(value, 0, QChar());
}

QString general(double value, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    Decimal15 decimal = decimal15(value);
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    const bool plain = decimal.exponent < SignificantDigits && decimal.exponent >= SmallestPlainExponent;
    const QString text = plain ? plainForm(decimal, separator) : scientificForm(decimal, separator);
    return decimal.negative ? u'-' + text : text;
}

double roundHundredthsHalfEven(double value)
{
    // nearbyint rounds in the default mode: to nearest, an exact half to the even number.
    return std::nearbyint(value / 0.01) * 0.01;
}

std::optional<double> parseTolerant(const QString &text, QChar separator)
{
    QString kept;
    for (QChar c : text) {
        if (c == u'-' || c == separator || (c >= u'0' && c <= u'9'))
            kept += c;
    }
    if (!isPlainDecimal(kept, separator))
        return std::nullopt;
    return readAscii(kept, separator);
}

std::optional<double> parse(const QString &text, QChar separator)
{
    const QString trimmed = text.trimmed();
    for (QChar c : trimmed) {
        const bool allowed =
            c == separator || (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'E' || c == u'e';
        if (!allowed)
            return std::nullopt;
    }
    if (!trimmed.startsWith(u'+'))
        return readAscii(trimmed, separator);
    const QString rest = trimmed.mid(1);
    return rest.startsWith(u'-') ? std::nullopt : readAscii(rest, separator);
}

} // namespace NumberFormat

#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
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
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                       SignificantDigits - 1);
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

// Below this the 15-digit decimal form of a value is off by at most 0.0005, a twentieth of the
// last place of two decimals.
constexpr double LargestDirectlyScaled = 1e12;

// |value| × 10^decimals rounded half away from zero, read straight from the scaled value when it
// lies so far from a half that the 15-digit decimal form rounds it the same way; none when
// it lies nearer, or the value is too large for that.
std::optional<long long> scaledFarFromHalf(double value, int decimals)
{
    constexpr double Scales[] = {1, 10, 100};
    if (decimals < 0 || decimals > 2 || !(std::fabs(value) < LargestDirectlyScaled))
        return std::nullopt;
    const double scaled = std::fabs(value) * Scales[decimals];
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) > 0.4)
        return std::nullopt;
    return static_cast<long long>(nearest);
}

// The digits of |value| × 10^decimals rounded half away from zero, as the 15-digit decimal form
// gives them, without leading zeros; empty for zero.
std::string roundedScaledDigits(double value, int decimals)
{
    // Most amounts are far from a half: they skip the costly decimal form.
    if (const std::optional<long long> scaled = scaledFarFromHalf(value, decimals))
        return *scaled == 0 ? std::string() : std::to_string(*scaled);
    return scaledDigits(decimal15(value), decimals);
}

QString fixedHalfAwayFromZero(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const std::string digits = roundedScaledDigits(value, decimals);
    const bool negative = std::signbit(value) && !digits.empty();
    // Written in one piece: lists format thousands of amounts.
    const qsizetype padding = std::max<qsizetype>(decimals + 1 - qsizetype(digits.size()), 0);
    const qsizetype allDigits = padding + qsizetype(digits.size());
    QString text(qsizetype(negative) + allDigits + (decimals > 0 ? 1 : 0), Qt::Uninitialized);
    QChar *out = text.data();
    if (negative)
        *out++ = u'-';
    for (qsizetype i = 0; i < allDigits; ++i) {
        if (decimals > 0 && i == allDigits - decimals)
            *out++ = separator;
        *out++ = QLatin1Char(i < padding ? '0' : digits[i - padding]);
    }
    return text;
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

// An optional "-", digits and at most one "."; at least one digit.
bool isPlainDecimal(std::string_view ascii)
{
    if (!ascii.empty() && ascii.front() == '-')
        ascii.remove_prefix(1);
    int digits = 0;
    int points = 0;
    for (const char c : ascii) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// The text with "." for the separator; the caller has checked that it holds only ASCII.
std::string withPoint(QStringView text, QChar separator)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (const QChar c : text)
        ascii.push_back(c == separator ? '.' : c.toLatin1());
    return ascii;
}

// The whole text as a number.
std::optional<double> readNumber(std::string_view ascii)
{
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

char16_t codeOf(QChar c)
{
    return c.unicode();
}

char16_t codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// "-", the digits and the separator (as ".") of the characters, read as a number.
template <typename Characters> std::optional<double> tolerantNumber(const Characters &text, char16_t separator)
{
    // Straight to ASCII: lists read thousands of amounts.
    std::string kept;
    kept.reserve(static_cast<std::size_t>(text.size()));
    for (const auto c : text) {
        const char16_t code = codeOf(c);
        if (code == separator)
            kept.push_back('.');
        else if (code == u'-' || (code >= u'0' && code <= u'9'))
            kept.push_back(static_cast<char>(code));
    }
    if (!isPlainDecimal(kept))
        return std::nullopt;
    return readNumber(kept);
}

} // namespace

namespace NumberFormat {

QString twoDecimals(double value, QChar separator)
{
    return fixedHalfAwayFromZero(value, 2, separator);
}

std::optional<double> twoDecimalsValue(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double sign = std::signbit(value) ? -1.0 : 1.0;
    // Hundredths below 2^53 divide by 100 as exactly as the written decimal reads.
    if (const std::optional<long long> scaled = scaledFarFromHalf(value, 2))
        return *scaled == 0 ? 0.0 : sign * (static_cast<double>(*scaled) / 100);
    std::string digits = scaledDigits(decimal15(value), 2);
    if (digits.empty())
        return 0.0;
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    return readNumber(std::signbit(value) ? '-' + digits : digits);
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
    return tolerantNumber(text, separator.unicode());
}

std::optional<double> parseTolerantBytes(QByteArrayView bytes, char separator)
{
    return tolerantNumber(bytes, static_cast<unsigned char>(separator));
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
        return readNumber(withPoint(trimmed, separator));
    const QString rest = trimmed.mid(1);
    return rest.startsWith(u'-') ? std::nullopt : readNumber(withPoint(rest, separator));
}

} // namespace NumberFormat

#include "platform/TypedNumber.h"

#include "platform/NumberFormat.h"

#include <QStringList>
#include <charconv>
#include <string>

namespace {

constexpr int AmountDecimals = 2;
constexpr int GroupDigits = 3;
// The most significant digits a double holds exactly.
constexpr int MostSignificantDigits = 15;

bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QChar groupingOf(QChar separator)
{
    return separator == u'.' ? u',' : u'.';
}

// The digits of an integer part, ungrouped or grouped in threes; nothing when it is neither.
std::optional<QString> integerDigits(const QString &part, QChar grouping)
{
    if (!part.contains(grouping))
        return allDigits(part) ? std::optional<QString>(part) : std::nullopt;
    const QStringList groups = part.split(grouping);
    const QString &first = groups.first();
    if (first.isEmpty() || first.size() > GroupDigits || !allDigits(first))
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != GroupDigits || !allDigits(groups[i]))
            return std::nullopt;
    }
    return groups.join(QString());
}

// The digits from the first one that is not zero on, without the zeros that end the fraction.
qsizetype significantDigits(const QString &integer, const QString &fraction)
{
    QString digits = integer + fraction;
    qsizetype last = digits.size();
    while (last > integer.size() && digits[last - 1] == u'0')
        --last;
    qsizetype first = 0;
    while (first < last && digits[first] == u'0')
        ++first;
    return last - first;
}

int allowedDecimals(TypedNumber::Kind kind)
{
    switch (kind) {
    case TypedNumber::Kind::Amount:
        return AmountDecimals;
    case TypedNumber::Kind::Count:
        return 0;
    case TypedNumber::Kind::Decimal:
        break;
    }
    return -1;
}

} // namespace

namespace TypedNumber {

std::optional<double> read(const QString &text, Kind kind, QChar separator)
{
    QString rest = text.trimmed();
    const bool negative = rest.startsWith(u'-');
    const bool hasSign = negative || rest.startsWith(u'+');
    // A count is digits only.
    if (hasSign && kind == Kind::Count)
        return std::nullopt;
    if (hasSign)
        rest.remove(0, 1);
    const QStringList parts = rest.split(separator);
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<QString> integer = integerDigits(parts.first(), groupingOf(separator));
    const QString fraction = parts.value(1);
    const int decimals = allowedDecimals(kind);
    const bool fractionFits = parts.size() == 1 || (!fraction.isEmpty() && allDigits(fraction) &&
                                                    (decimals < 0 || fraction.size() <= decimals));
    if (!integer || !fractionFits || (integer->isEmpty() && fraction.isEmpty()) ||
        significantDigits(*integer, fraction) > MostSignificantDigits)
        return std::nullopt;
    const std::string digits = (integer->isEmpty() ? QStringLiteral("0") : *integer).toStdString() +
                               (fraction.isEmpty() ? std::string() : '.' + fraction.toStdString());
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return negative ? -value : value;
}

bool accepts(const QString &text, Kind kind, bool mayBeEmpty, QChar separator)
{
    return (mayBeEmpty && text.trimmed().isEmpty()) || read(text, kind, separator).has_value();
}

QString written(double value, Kind kind)
{
    switch (kind) {
    case Kind::Amount:
        return NumberFormat::twoDecimals(value);
    case Kind::Count:
        return NumberFormat::wholeNumber(value);
    case Kind::Decimal:
        break;
    }
    return NumberFormat::general(value);
}

QString writtenRate(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    return NumberFormat::general(shortest);
}

QString refusal(const QString &text, Kind kind)
{
    const QString what = kind == Kind::Count ? QStringLiteral("Integerwert") : QStringLiteral("Gleitkommawert");
    return u'\'' + text + QStringLiteral("' ist kein gültiger ") + what;
}

} // namespace TypedNumber

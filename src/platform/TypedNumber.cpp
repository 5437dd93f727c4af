/*
 * Turns typed text into a double and back, or into a German sentence that says why it was refused.
 * Reading has two stages: readAnySize() and readRangeAnySize() judge the form and give a value of
 * whatever size, then readUpTo() holds it against a limit. That split lets refusal() tell a number
 * that is too large from a text that is no number. read(), accepts() and rewritten() go through
 * readUpTo() and so agree on what is valid. The functions keep no state; the separator is passed
 * in or taken from the current format settings.
 */
#include "platform/TypedNumber.h"

#include "platform/NumberFormat.h"

#include <QStringList>
#include <charconv>
#include <limits>
#include <string>

namespace {

constexpr int AmountDecimals = 2;
constexpr int GroupDigits = 3;
// The most significant digits a double holds exactly.
constexpr int MostSignificantDigits = 15;

// True for an empty text as well, so callers that need a digit check for emptiness themselves.
// Digits of other scripts fail, which std::from_chars could not read.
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
    // An empty part passes here, which lets ",5" be read as 0.5 with "," as separator;
    // readAnySize() refuses it when the fraction is empty too.
    if (!part.contains(grouping))
        return allDigits(part) ? std::optional<QString>(part) : std::nullopt;
    const QStringList groups = part.split(grouping);
    const QString &first = groups.first();
    if (first.isEmpty() || first.size() > GroupDigits || !allDigits(first))
        return std::nullopt;
    // With "," as separator, "1.50" splits into "1" and "50", and the two-digit group refuses it.
    // "1.234" passes and gives "1234".
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != GroupDigits || !allDigits(groups[i]))
            return std::nullopt;
    }
    return groups.join(QString());
}

// The digits from the first one that is not zero on, without the zeros that end the fraction.
qsizetype significantDigits(const QString &integer, const QString &fraction)
{
    // For "0012" and "3400" the digits are "00123400": last drops from 8 to 6, first rises to 2,
    // and the result is 4. Zeros that end the integer part still count, as last stops at its size.
    QString digits = integer + fraction;
    qsizetype last = digits.size();
    while (last > integer.size() && digits[last - 1] == u'0')
        --last;
    qsizetype first = 0;
    while (first < last && digits[first] == u'0')
        ++first;
    return last - first;
}

// The number of decimals a kind takes, where -1 stands for no limit. Callers test for below zero
// before they compare.
int allowedDecimals(TypedNumber::Kind kind)
{
    switch (kind) {
    case TypedNumber::Kind::Amount:
    case TypedNumber::Kind::UnsignedAmount:
    case TypedNumber::Kind::Rate:
        return AmountDecimals;
    case TypedNumber::Kind::Count:
    case TypedNumber::Kind::CountRange:
    case TypedNumber::Kind::WholeRate:
        return 0;
    case TypedNumber::Kind::Decimal:
        break;
    }
    return -1;
}

bool isRate(TypedNumber::Kind kind)
{
    return kind == TypedNumber::Kind::Rate || kind == TypedNumber::Kind::WholeRate;
}

bool takesSign(TypedNumber::Kind kind)
{
    return kind == TypedNumber::Kind::Amount || kind == TypedNumber::Kind::Decimal;
}

// The value of a well-formed number of the kind (not a range), however large.
std::optional<double> readAnySize(const QString &text, TypedNumber::Kind kind, QChar separator)
{
    QString rest = text.trimmed();
    const bool negative = rest.startsWith(u'-');
    const bool hasSign = negative || rest.startsWith(u'+');
    if (hasSign && !takesSign(kind))
        return std::nullopt;
    if (hasSign)
        rest.remove(0, 1);
    const QStringList parts = rest.split(separator);
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<QString> integer = integerDigits(parts.first(), groupingOf(separator));
    const QString fraction = parts.value(1);
    const int decimals = allowedDecimals(kind);
    // A separator must have digits after it, so "5," is refused although "5" is taken.
    const bool fractionFits = parts.size() == 1 || (!fraction.isEmpty() && allDigits(fraction) &&
                                                    (decimals < 0 || fraction.size() <= decimals));
    // A count of any length is well-formed, so that a long one is told as too large.
    if (!integer || !fractionFits || (integer->isEmpty() && fraction.isEmpty()) ||
        (decimals != 0 && significantDigits(*integer, fraction) > MostSignificantDigits))
        return std::nullopt;
    // std::from_chars knows no locale: it expects "." whatever separator was typed, and the
    // grouping is already gone.
    const std::string digits = (integer->isEmpty() ? QStringLiteral("0") : *integer).toStdString() +
                               (fraction.isEmpty() ? std::string() : '.' + fraction.toStdString());
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return negative ? -value : value;
}

// The last count of a well-formed count or range, however large.
std::optional<double> readRangeAnySize(const QString &text, QChar separator)
{
    using TypedNumber::Kind;
    // Any "-" separates, so "-5" becomes an empty text and "5", and the empty end refuses it.
    // Blanks around either count are trimmed by readAnySize().
    const QStringList ends = text.split(u'-');
    if (ends.size() == 1)
        return readAnySize(text, Kind::Count, separator);
    if (ends.size() != 2)
        return std::nullopt;
    const std::optional<double> first = readAnySize(ends.first(), Kind::Count, separator);
    const std::optional<double> last = readAnySize(ends.last(), Kind::Count, separator);
    if (!first || !last || *first > *last)
        return std::nullopt;
    // As the last count is not below the first, holding it alone against a limit covers both.
    return last;
}

std::optional<double> wellFormed(const QString &text, TypedNumber::Kind kind, QChar separator)
{
    return kind == TypedNumber::Kind::CountRange ? readRangeAnySize(text, separator)
                                                 : readAnySize(text, kind, separator);
}

// The rule a refused text breaks where a person can mend it by the rule alone: a sign where the
// kind takes none, more decimals than it takes, a first count of a range above its last; empty
// for any other text, which is no number at all.
QString slipIn(const QString &text, TypedNumber::Kind kind, QChar separator)
{
    using TypedNumber::Kind;
    const QString trimmed = text.trimmed();
    // The typographic minus U+2212 is named as a sign here, though readAnySize() does not read it
    // as one.
    const bool hasSign = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') || trimmed.startsWith(u'\u2212');
    if (hasSign && !takesSign(kind))
        return QStringLiteral("ein Vorzeichen ist nicht erlaubt");
    if (kind == Kind::CountRange && trimmed.count(u'-') == 1) {
        const std::optional<double> first = readAnySize(trimmed.section(u'-', 0, 0), Kind::Count, separator);
        const std::optional<double> last = readAnySize(trimmed.section(u'-', 1), Kind::Count, separator);
        if (first && last && *first > *last)
            return QStringLiteral("die erste Zahl eines Bereichs darf nicht größer als die zweite sein");
    }
    const int decimals = allowedDecimals(kind);
    // Reading the text again without a limit on decimals shows whether they were the sole
    // obstacle: an amount of "1,234" with "," as separator reads as 1.234 and gets the hint, while
    // "abc" fails here too and gets none.
    if (decimals < 0 || !readAnySize(trimmed, Kind::Decimal, separator))
        return QString();
    return decimals == 0 ? QStringLiteral("erlaubt sind nur ganze Zahlen")
                         : QStringLiteral("erlaubt sind höchstens zwei Nachkommastellen");
}

} // namespace

namespace TypedNumber {

double largestOf(Kind kind)
{
    if (isRate(kind))
        return LargestRate;
    // Infinity lets the one comparison in readUpTo() serve kinds without a limit.
    return kind == Kind::Count || kind == Kind::CountRange ? LargestCount : std::numeric_limits<double>::infinity();
}

std::optional<double> read(const QString &text, Kind kind, QChar separator)
{
    return readUpTo(text, kind, largestOf(kind), separator);
}

std::optional<double> readUpTo(const QString &text, Kind kind, double largest, QChar separator)
{
    const std::optional<double> value = wellFormed(text, kind, separator);
    // Only the upper bound is checked. Counts and rates cannot fall below zero because their sign
    // was refused earlier, but a negative amount passes any limit that is not negative.
    return value && *value <= largest ? value : std::nullopt;
}

bool accepts(const QString &text, Kind kind, bool mayBeEmpty, QChar separator)
{
    return (mayBeEmpty && text.trimmed().isEmpty()) || read(text, kind, separator).has_value();
}

QString written(double value, Kind kind)
{
    switch (kind) {
    case Kind::Amount:
    case Kind::UnsignedAmount:
        return NumberFormat::twoDecimals(value);
    case Kind::Count:
    case Kind::CountRange:
    case Kind::WholeRate:
        return NumberFormat::wholeNumber(value);
    case Kind::Decimal:
    case Kind::Rate:
        break;
    }
    return NumberFormat::general(value);
}

QString writtenRate(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Going through the shortest text is what rounds: widening the float directly would carry its
    // binary error into the double.
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    return NumberFormat::general(shortest);
}

QString rewritten(const QString &text, Kind kind)
{
    const QStringList ends = text.split(u'-');
    // The whole range is read first, so its order and limit hold before the ends are rewritten.
    // They are passed as Count, which ends the recursion after one level; a single count in a
    // range field takes the path below.
    if (kind == Kind::CountRange && ends.size() == 2 && read(text, kind))
        return rewritten(ends.first(), Kind::Count) + u'-' + rewritten(ends.last(), Kind::Count);
    const std::optional<double> value = read(text, kind);
    return value ? written(*value, kind) : QString();
}

QString refusal(const QString &text, Kind kind)
{
    return refusal(text, kind, largestOf(kind));
}

// Expects a text that was already refused and does not check this itself.
QString refusal(const QString &text, Kind kind, double largest)
{
    const QString quoted = u'\'' + text + u'\'';
    if (isRate(kind))
        return quoted + QStringLiteral(" ist kein gültiger Prozentwert: erlaubt sind ") +
               (kind == Kind::Rate ? QStringLiteral("0 bis 100 mit höchstens zwei Nachkommastellen")
                                   : QStringLiteral("ganze Zahlen von 0 bis 100"));
    const QChar separator = FormatSettings::current().decimalSeparator;
    // Size is judged before form: a count of "3000000000" is well-formed but above 2147483647, so
    // it is called too large and not malformed.
    const std::optional<double> value = wellFormed(text, kind, separator);
    if (value && *value > largest)
        return quoted + QStringLiteral(" ist zu groß");
    const bool whole = kind == Kind::Count || kind == Kind::CountRange;
    const QString notANumber = quoted + QStringLiteral(" ist kein gültiger ") +
                               (whole ? QStringLiteral("Integerwert") : QStringLiteral("Gleitkommawert"));
    const QString reason = slipIn(text, kind, separator);
    return reason.isEmpty() ? notANumber : notANumber + QStringLiteral(": ") + reason;
}

} // namespace TypedNumber

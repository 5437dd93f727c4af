#pragma once

#include "platform/FormatSettings.h"

#include <QChar>
#include <QString>
#include <optional>

// The reading of a number a person typed into a field or a cell. Unlike the tolerant reading of
// stored amounts, nothing is dropped: a typing slip such as "1.50" on a workstation whose decimal
// separator is "," is refused instead of becoming 150.
namespace TypedNumber {

enum class Kind {
    Amount,         // money: at most two decimals
    UnsignedAmount, // money paid out, such as a transfer: at most two decimals, no sign
    Decimal,        // rates and percentages: any number of decimals
    Count,          // a whole number
    CountRange,     // a count, or a range of two such as "2-4" whose first is not above its last
    Rate,           // a percentage such as a VAT rate or a commission: 0 to 100, at most two decimals
    WholeRate,      // a percentage kept as a whole number, such as a booking's VAT rate: 0 to 100
};

// The largest rate: a share cannot be more than the whole.
inline constexpr double LargestRate = 100;

// The largest count the program reads back: a 32-bit integer, as SafeStrToInt takes it.
inline constexpr double LargestCount = 2147483647;

// The largest value a kind takes: LargestCount for a count and a range, LargestRate for a rate, no
// limit otherwise.
double largestOf(Kind kind);

// The value when the text is a well-formed number of that kind in the workstation's format:
// surrounding blanks, an optional sign (none for a count, an unsigned amount or a rate), digits either
// ungrouped or grouped in threes by the other of "," and "." (the first group one to three
// digits), and at most one decimal separator with digits after it; at most 15 significant
// digits, as many as a double holds exactly, and not above the kind's largest value. A range
// gives its last count. Nothing for any other text, an empty one included.
std::optional<double> read(const QString &text, Kind kind,
                           QChar separator = FormatSettings::current().decimalSeparator);

// As read, for a field whose reader takes no value above the largest one.
std::optional<double> readUpTo(const QString &text, Kind kind, double largest,
                               QChar separator = FormatSettings::current().decimalSeparator);

// Whether a field of that kind may keep the text: a number as read() takes it or, where the field
// may be empty, blanks only.
bool accepts(const QString &text, Kind kind, bool mayBeEmpty,
             QChar separator = FormatSettings::current().decimalSeparator);

// The text as the program writes a value of that kind: an amount "0.00", a count or a whole rate
// "0", a rate and a decimal in the general form.
QString written(double value, Kind kind);

// A text read() takes, as the program writes it: a range as its two counts joined by "-", any
// other kind as written(); empty for a text read() refuses.
QString rewritten(const QString &text, Kind kind);

// A rate kept in single precision, written as a person would type it: the general form of the
// shortest decimal that reads back as the same float, so 7.3f gives "7,3" and not "7,30000019073486".
QString writtenRate(float value);

// Why the text is refused: "'<text>' ist zu groß" for a well-formed number of the kind above the
// largest value, else "'<text>' ist kein gültiger Gleitkommawert" (for a count or a range
// "… kein gültiger Integerwert"), followed by the rule the text breaks where that alone mends it:
// ": ein Vorzeichen ist nicht erlaubt" for a sign in an unsigned amount or a count, ": erlaubt
// sind höchstens zwei Nachkommastellen" for an amount ("… nur ganze Zahlen" for a count), ": die
// erste Zahl eines Bereichs darf nicht größer als die zweite sein". A rate is refused with the rule
// it must follow: "'<text>' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens
// zwei Nachkommastellen" (for a whole rate "… erlaubt sind ganze Zahlen von 0 bis 100").
QString refusal(const QString &text, Kind kind);
// The same for a field whose reader takes no value above the largest one.
QString refusal(const QString &text, Kind kind, double largest);

} // namespace TypedNumber

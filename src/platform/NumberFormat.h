#pragma once

#include "platform/FormatSettings.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <optional>

// The program's one way of writing and reading numbers. Amounts are stored as text in a database
// that all workstations share, so nothing here consults a locale: the decimal separator is the
// workstation's (FormatSettings) unless a caller names another.
namespace NumberFormat {

// The pattern "0.00": two decimals, no grouping, a leading "-". Rounds half away from zero on the
// value's 15-significant-digit decimal form, so 1.005 gives "1,01" as a person reading it expects.
// A result of zero is never written with a minus sign.
QString twoDecimals(double value, QChar separator = FormatSettings::current().decimalSeparator);

// The number the text of twoDecimals shows, as parse reads that text: the value rounded to
// hundredths as written, without writing and reading the text. Nothing for a value that is not
// finite, whose text reads as no number.
std::optional<double> twoDecimalsValue(double value);

// The pattern "0": the whole number, rounded like twoDecimals.
QString wholeNumber(double value);

// The general form: at most 15 significant digits without trailing zeros; an exponent ("1E15",
// "1,5E-6") only when the value has more than 15 digits before the separator or is below 0.00001.
QString general(double value, QChar separator = FormatSettings::current().decimalSeparator);

// The value divided by 0.01, rounded to the nearest whole number with an exact half going to the
// even one, times 0.01.
double roundHundredthsHalfEven(double value);

// The tolerant reading of an amount: every character but "-", the digits and the separator is
// dropped first (grouping, currency, blanks, letters); what is left must be an optional "-", digits
// with at most one separator and at least one digit. Nothing when the text cannot be read.
std::optional<double> parseTolerant(const QString &text, QChar separator = FormatSettings::current().decimalSeparator);
// parseTolerant() of the text that the bytes hold in UTF-8 or Windows-1252, read without
// converting them: every byte outside ASCII belongs to a character it drops. The separator must
// be ASCII.
std::optional<double> parseTolerantBytes(QByteArrayView bytes, char separator);

// The strict reading of a number the program wrote itself (general or fixed form): surrounding
// blanks, an optional sign, digits with at most one separator, an optional exponent ("1,5E-6");
// nothing else may occur. Nothing when the text cannot be read, an empty one included.
std::optional<double> parse(const QString &text, QChar separator = FormatSettings::current().decimalSeparator);

} // namespace NumberFormat

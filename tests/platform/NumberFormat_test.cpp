/*
 * Checks how numbers are rounded, written as text and read back, for either decimal separator.
 * Tables pair a value or text with the expected result, and larger sweeps compare the functions
 * with a rounding worked out on decimal digits. Written text is also passed back through the
 * parsers, so writing and reading must fit together. Most cases name their separator, which keeps
 * them free of the process-wide settings; the one test that changes those restores them.
 */
#include "platform/NumberFormat.h"

#include <QList>
#include <gtest/gtest.h>
#include <cmath>
#include <iomanip>
#include <limits>

namespace {

struct FormatCase {
    double value;
    QChar separator;
    const char *expected;
};

// GoogleTest finds this overload through the parameter's type and uses it to show the case;
// without it a failing case would print as raw bytes.
void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.value << " with '" << char(c.separator.toLatin1()) << "' -> " << c.expected;
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

class TwoDecimals : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TwoDecimals, RoundsHalfAwayFromZeroOnFifteenSignificantDigits)
{
    EXPECT_EQ(NumberFormat::twoDecimals(GetParam().value, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoDecimals, ::testing::Values(
    FormatCase{0, u',', "0,00"},
    FormatCase{1.005, u',', "1,01"},           // binary 1.00499999… reads as 1.005
    FormatCase{2.675, u',', "2,68"},
    FormatCase{-1.005, u',', "-1,01"},
    FormatCase{1.004999, u',', "1,00"},
    FormatCase{0.125, u',', "0,13"},
    FormatCase{-0.125, u',', "-0,13"},
    FormatCase{-0.005, u',', "-0,01"},
    FormatCase{-0.004, u',', "0,00"},           // never "-0,00"
    FormatCase{-0.0, u',', "0,00"},
    FormatCase{999.995, u',', "1000,00"},       // the carry reaches a new digit
    FormatCase{1234567.891, u',', "1234567,89"}, // no grouping
    FormatCase{0.1 + 0.2, u',', "0,30"},
    FormatCase{double(12.3f), u',', "12,30"},   // a widened 32-bit float
    FormatCase{123456789012.345, u',', "123456789012,35"},
    FormatCase{1e20, u',', "100000000000000000000,00"},
    FormatCase{1e-20, u',', "0,00"},
    FormatCase{1.5, u'.', "1.50"},
    FormatCase{-2.675, u'.', "-2.68"},
    FormatCase{std::numeric_limits<double>::quiet_NaN(), u',', "NAN"},
    FormatCase{Infinity, u',', "INF"},
    FormatCase{-Infinity, u',', "-INF"}
));

TEST(TwoDecimals, UsesTheWorkstationsSeparatorByDefault)
{
    const FormatSettings saved = FormatSettings::current();
    FormatSettings dot = saved;
    dot.decimalSeparator = u'.';
    FormatSettings::setCurrent(dot);
    EXPECT_EQ(NumberFormat::twoDecimals(8.5), "8.50");
    EXPECT_EQ(NumberFormat::general(7.5), "7.5");
    // With the dot as separator the comma is dropped as a foreign character, which leaves the
    // digits 15.
    EXPECT_EQ(NumberFormat::parseTolerant("1,5"), 15.0);
    FormatSettings::setCurrent(saved);
    EXPECT_EQ(NumberFormat::twoDecimals(8.5), "8,50");
}

struct WholeCase {
    double value;
    const char *expected;
};

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumber, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(NumberFormat::wholeNumber(GetParam().value), GetParam().expected) << GetParam().value;
}

// As with two decimals, a negative value that rounds to zero loses its sign: -0.4 gives "0", while
// -2.5 gives "-3".
INSTANTIATE_TEST_SUITE_P(Table, WholeNumber, ::testing::Values(
    WholeCase{0, "0"},
    WholeCase{2.5, "3"},
    WholeCase{-2.5, "-3"},
    WholeCase{0.5, "1"},
    WholeCase{0.4, "0"},
    WholeCase{-0.4, "0"},
    WholeCase{19, "19"},
    WholeCase{7.5, "8"},
    WholeCase{1735689600, "1735689600"},
    WholeCase{-86400, "-86400"}
));

// What twoDecimals and wholeNumber promise, worked out on decimal text: the value's 15
// significant digits as Qt writes them, then rounded half away from zero at the last place kept.
QString roundedOnFifteenDigits(double value, int decimals)
{
    // One digit before the point and 14 after it make 15 significant digits. 999.995 becomes
    // "9.99995000000000e+02", so the mantissa is "999995000000000" and the exponent 2.
    const QString scientific = QString::number(std::fabs(value), 'e', 14); // "d.dddddddddddddde+XX"
    const QString mantissa = scientific.left(1) + scientific.mid(2, 14);
    const int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
    // Counts the mantissa digits that survive: those before the point plus the decimals. 999.995
    // with two decimals keeps 2 + 1 + 2 = 5, the digits "99999". A value such as 1e20 keeps more
    // than 15 and is filled up with zeros.
    const int kept = exponent + 1 + decimals;
    QString digits = kept <= 0 ? QString() : mantissa.left(kept).leftJustified(kept, u'0');
    // The first dropped digit decides. For 999.995 it is the 5, so "99999" turns into "00000" and
    // the carry puts a 1 in front, giving 1000,00. For 0.005 the kept count is 0: there are no
    // digits, and the 1 alone later becomes 0,01. Below 0 even the first digit lies too far right
    // to matter.
    if (kept >= 0 && kept < 15 && mantissa[kept] >= u'5') {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    // Once leading zeros are gone, a zero result is an empty text, which is how the next step
    // knows to leave out the sign: -0.004 gives "0,00".
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    const bool negative = std::signbit(value) && !digits.isEmpty();
    // Filling up to one digit more than the decimals ensures a digit before the comma: "1" becomes
    // "001" and then "0,01".
    digits = digits.rightJustified(decimals + 1, u'0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u',');
    return negative ? u'-' + digits : digits;
}

// Amounts far from a half are written from the scaled value without the decimal form; across
// cents, half cents, amounts read in single precision, and sizes up to and past 10^12 both ways
// agree.
// Cents, half cents, amounts read in single precision, large amounts and pseudo-random ones.
QList<double> manyAmounts()
{
    QList<double> values;
    // The step of 7 shares no factor with 10, so k runs through every last digit. Thousandths,
    // half cents, single-precision amounts and amounts in the billions come from the same k.
    for (int k = -200000; k <= 200000; k += 7) {
        values << k / 1000.0 << k / 200.0 + 0.005 << double(float(k / 100.0)) << k * 12345.678901;
    }
    // These lie closely around 10^12 on both sides; 999999999999.996 has to carry into a
    // thirteenth digit before the comma.
    for (const double large : {999999999999.994, 999999999999.996, 1e12, 1e12 + 0.5, 123456789012.345, 4.35, 0.285})
        values << large << -large;
    // The fixed start value makes the sequence the same in every run, so a failing amount can be
    // found again. The numerator lies between -1e9 and 1e9 and the divisor between 1 and 977,
    // which gives fractions of many lengths.
    quint64 state = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        values << (double(state % 2000000000ull) - 1e9) / double(1 + state % 977);
    }
    return values;
}

TEST(TwoDecimals, AgreeWithTheFifteenDigitRoundingForManyAmounts)
{
    for (const double value : manyAmounts()) {
        // ASSERT stops at the first mismatch, where EXPECT could print many thousands. Seventeen
        // digits identify the failing double exactly.
        ASSERT_EQ(NumberFormat::twoDecimals(value, u','), roundedOnFifteenDigits(value, 2)) << std::setprecision(17)
                                                                                          << value;
        ASSERT_EQ(NumberFormat::wholeNumber(value), roundedOnFifteenDigits(value, 0)) << std::setprecision(17)
                                                                                   << value;
    }
}

// A list keeps the number an amount cell shows instead of reading the cell's text back.
TEST(TwoDecimals, ItsValueIsWhatItsTextReadsAs)
{
    QList<double> values = manyAmounts();
    values << 0.0 << -0.0 << -0.004 << 1e20 << 1e-20 << 1.005 << -2.675 << 999.995;
    for (const double value : values) {
        const std::optional<double> shown = NumberFormat::parse(NumberFormat::twoDecimals(value, u','), u',');
        ASSERT_EQ(NumberFormat::twoDecimalsValue(value), shown) << std::setprecision(17) << value;
        // Comparing doubles treats 0.0 and -0.0 as equal, so the sign is checked separately:
        // -0.004 shows as "0,00" and must give a positive zero.
        ASSERT_EQ(std::signbit(*NumberFormat::twoDecimalsValue(value)), std::signbit(*shown))
            << std::setprecision(17) << value;
    }
    // These are written as words and not as digits, so there is no number to keep.
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), Infinity, -Infinity})
        EXPECT_EQ(NumberFormat::twoDecimalsValue(value), std::nullopt) << value;
}

class General : public ::testing::TestWithParam<FormatCase> {};

TEST_P(General, WritesAtMostFifteenSignificantDigits)
{
    EXPECT_EQ(NumberFormat::general(GetParam().value, GetParam().separator), GetParam().expected);
}

// The table marks where the exponent form begins: 123456789012345 is written out, but 1e15 has 16
// digits and becomes "1E15". At the small end 0.00001 stays decimal and 0.0000015 does not.
// Sixteen digits are rounded to fifteen, so 1234567890123456 ends in 346.
INSTANTIATE_TEST_SUITE_P(Table, General, ::testing::Values(
    FormatCase{0, u',', "0"},
    FormatCase{-0.0, u',', "0"},
    FormatCase{19, u',', "19"},
    FormatCase{7.5, u',', "7,5"},
    FormatCase{-7.5, u',', "-7,5"},
    FormatCase{12.5, u',', "12,5"},
    FormatCase{double(12.3f), u',', "12,3000001907349"}, // the full expansion of a 32-bit float
    FormatCase{0.1, u',', "0,1"},
    FormatCase{0.1 + 0.2, u',', "0,3"},
    FormatCase{1.0 / 3, u',', "0,333333333333333"},
    FormatCase{2.0 / 3, u',', "0,666666666666667"},
    FormatCase{1735689600, u',', "1735689600"},
    FormatCase{123456789012345, u',', "123456789012345"},
    FormatCase{1e15, u',', "1E15"},
    FormatCase{1234567890123456, u',', "1,23456789012346E15"},
    FormatCase{0.00001, u',', "0,00001"},
    FormatCase{0.0000015, u',', "1,5E-6"},
    FormatCase{-0.0000015, u'.', "-1.5E-6"},
    FormatCase{7.5, u'.', "7.5"},
    FormatCase{Infinity, u'.', "INF"}
));

struct RoundCase {
    double value;
    double expected;
};

// This rounding differs from that of twoDecimals on purpose of the table: 0.125 gives 0.12 here
// and "0,13" there, and 1.005 gives 1.0 here and "1,01" there, so one cannot replace the other.
class RoundHundredths : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHundredths, SendsAnExactHalfToTheEvenNeighbour)
{
    EXPECT_EQ(NumberFormat::roundHundredthsHalfEven(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundHundredths, ::testing::Values(
    RoundCase{0.125, 0.12},   // 12.5 hundredths: to the even 12
    RoundCase{0.135, 0.14},   // 13.5: to the even 14
    RoundCase{-0.125, -0.12},
    RoundCase{-2.675, -2.68}, // exactly -267.5 after the division
    RoundCase{1.005, 1.0},    // 100.4999… after the division, unlike its "0.00" text
    RoundCase{0.145, 0.14},
    RoundCase{10.0 / 3, 3.33},
    RoundCase{2.5, 2.5},
    RoundCase{0, 0}
));

// An expected nullopt means the text must be reported as unreadable, which is kept apart from a
// readable 0.
struct ParseCase {
    const char *text;
    QChar separator;
    std::optional<double> expected;
};

void PrintTo(const ParseCase &c, std::ostream *out)
{
    *out << '"' << c.text << "\" with '" << char(c.separator.toLatin1()) << "'";
}

class ParseTolerant : public ::testing::TestWithParam<ParseCase> {};

// The text's bytes read the same without converting them.
TEST_P(ParseTolerant, KeepsOnlyMinusDigitsAndTheSeparator)
{
    // The byte B0 in one case is not valid UTF-8; fromUtf8 turns it into a replacement character,
    // which is dropped like any other foreign one, so both readers arrive at 12.5.
    EXPECT_EQ(NumberFormat::parseTolerant(QString::fromUtf8(GetParam().text), GetParam().separator),
              GetParam().expected);
    EXPECT_EQ(NumberFormat::parseTolerantBytes(GetParam().text, GetParam().separator.toLatin1()), GetParam().expected);
}

// Foreign characters go first, and what is left must form one number. "1e5" shrinks to 15, while
// "1,2,3" still has two separators and fails, as do a lone sign and a minus that is doubled or
// stands at the end.
INSTANTIATE_TEST_SUITE_P(Table, ParseTolerant, ::testing::Values(
    ParseCase{"1.234,56 EUR", u',', 1234.56},
    ParseCase{"1.5", u',', 15},               // the other separator vanishes
    ParseCase{"1,5", u'.', 15},
    ParseCase{"1.5", u'.', 1.5},
    ParseCase{",5", u',', 0.5},
    ParseCase{"5,", u',', 5},
    ParseCase{"-12,50", u',', -12.5},
    ParseCase{"  -0,01 €", u',', -0.01},
    ParseCase{"12,5\xB0", u',', 12.5},        // a Windows-1252 byte
    ParseCase{"1e5", u',', 15},               // an exponent is just a letter
    ParseCase{"+7", u',', 7},
    ParseCase{"", u',', std::nullopt},
    ParseCase{"-", u',', std::nullopt},
    ParseCase{",", u',', std::nullopt},
    ParseCase{"1,2,3", u',', std::nullopt},
    ParseCase{"5-", u',', std::nullopt},
    ParseCase{"--5", u',', std::nullopt},
    ParseCase{"abc", u',', std::nullopt},
    ParseCase{"1", u',', 1}
));

TEST(ParseTolerant, ReadsBackWhatTwoDecimalsWrote)
{
    for (double value : {0.0, 0.01, -0.01, 8.5, 1234567.89, -99999.99}) {
        for (QChar separator : {QChar(u','), QChar(u'.')}) {
            const QString text = NumberFormat::twoDecimals(value, separator);
            // The assertion also guards the next line, which dereferences the result.
            ASSERT_TRUE(NumberFormat::parseTolerant(text, separator)) << text.toStdString();
            EXPECT_DOUBLE_EQ(*NumberFormat::parseTolerant(text, separator), value) << text.toStdString();
        }
    }
}

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, ReadsOnlyAWholeNumberWithTheSeparator)
{
    EXPECT_EQ(NumberFormat::parse(QString::fromUtf8(GetParam().text), GetParam().separator), GetParam().expected);
}

// Unlike the tolerant reader, this one drops only the blanks around the text, so "3 €" and
// "1.234,5" are unreadable. An exponent counts, and 1E999 fails because it exceeds the range of a
// double.
INSTANTIATE_TEST_SUITE_P(Table, Parse, ::testing::Values(
    ParseCase{"12,3000001907349", u',', 12.3000001907349},
    ParseCase{"12.3000001907349", u'.', 12.3000001907349},
    ParseCase{" 7,5 ", u',', 7.5},
    ParseCase{"-2", u',', -2},
    ParseCase{"+3", u',', 3},
    ParseCase{"1,5E-6", u',', 1.5e-6},
    ParseCase{"1E15", u',', 1e15},
    ParseCase{",5", u',', 0.5},
    ParseCase{"12.3", u',', std::nullopt},    // the other separator is no separator
    ParseCase{"12,3", u'.', std::nullopt},
    ParseCase{"1.234,5", u',', std::nullopt},
    ParseCase{"3 €", u',', std::nullopt},
    ParseCase{"zehn", u',', std::nullopt},
    ParseCase{"1,2,3", u',', std::nullopt},
    ParseCase{"+-3", u',', std::nullopt},
    ParseCase{"E5", u',', std::nullopt},
    ParseCase{"1E999", u',', std::nullopt},
    ParseCase{"", u',', std::nullopt},
    ParseCase{"-", u',', std::nullopt}
));

TEST(Parse, ReadsBackWhatGeneralWrote)
{
    for (double value : {0.0, 12.5, static_cast<double>(12.3f), -0.001, 1.5e-6, 123456789012.5, 1e20}) {
        for (QChar separator : {QChar(u','), QChar(u'.')}) {
            const QString text = NumberFormat::general(value, separator);
            ASSERT_TRUE(NumberFormat::parse(text, separator)) << text.toStdString();
            // General text has 15 digits while a double can need 17, so the values are compared in
            // single precision, for which 15 digits are ample.
            EXPECT_EQ(static_cast<float>(*NumberFormat::parse(text, separator)), static_cast<float>(value))
                << text.toStdString();
        }
    }
}

TEST(ParseTolerant, AValueBeyondTheDoubleRangeIsUnreadable)
{
    // 400 nines lie far beyond the largest double, about 1.8e308; the answer must be nullopt and
    // not infinity.
    EXPECT_EQ(NumberFormat::parseTolerant(QString(400, u'9'), u','), std::nullopt);
}

} // namespace

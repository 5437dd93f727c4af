#include "platform/NumberFormat.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FormatCase {
    double value;
    QChar separator;
    const char *expected;
};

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

class General : public ::testing::TestWithParam<FormatCase> {};

TEST_P(General, WritesAtMostFifteenSignificantDigits)
{
    EXPECT_EQ(NumberFormat::general(GetParam().value, GetParam().separator), GetParam().expected);
}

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

TEST_P(ParseTolerant, KeepsOnlyMinusDigitsAndTheSeparator)
{
    EXPECT_EQ(NumberFormat::parseTolerant(QString::fromUtf8(GetParam().text), GetParam().separator),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseTolerant, ::testing::Values(
    ParseCase{"1.234,56 EUR", u',', 1234.56},
    ParseCase{"1.5", u',', 15},               // the other separator vanishes
    ParseCase{"1,5", u'.', 15},
    ParseCase{"1.5", u'.', 1.5},
    ParseCase{",5", u',', 0.5},
    ParseCase{"5,", u',', 5},
    ParseCase{"-12,50", u',', -12.5},
    ParseCase{"  -0,01 €", u',', -0.01},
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
            EXPECT_EQ(static_cast<float>(*NumberFormat::parse(text, separator)), static_cast<float>(value))
                << text.toStdString();
        }
    }
}

TEST(ParseTolerant, AValueBeyondTheDoubleRangeIsUnreadable)
{
    EXPECT_EQ(NumberFormat::parseTolerant(QString(400, u'9'), u','), std::nullopt);
}

} // namespace

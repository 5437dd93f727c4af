/*
 * Checks how typed text becomes numbers: floating point by the workstation's decimal separator,
 * integers by a rule that does not use it. Each conversion takes a default that comes back when
 * the text is no number. The separator is a process-wide setting, so the float tests change it
 * through a guard object that puts the old settings back when the test ends.
 */
#include "app/Conversions.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Sets the workstation's decimal separator for one test and restores it afterwards.
class WorkstationSeparator {
public:
    // The current settings are saved before the change, and the new ones start as a copy of them,
    // so that nothing but the separator differs during the test.
    explicit WorkstationSeparator(QChar separator)
        : m_saved(FormatSettings::current())
    {
        FormatSettings settings = m_saved;
        settings.decimalSeparator = separator;
        FormatSettings::setCurrent(settings);
    }
    ~WorkstationSeparator() { FormatSettings::setCurrent(m_saved); }

private:
    FormatSettings m_saved;
};

// No row of the table reads as this number, so getting it back proves that the text was refused.
constexpr double Default = -99.5;

struct FloatCase {
    char separator;
    const char *text;
    double expected;
};

// GoogleTest finds this by argument lookup and prints the text and separator of a failing row.
void PrintTo(const FloatCase &c, std::ostream *out)
{
    *out << '"' << c.text << "\" with '" << c.separator << "'";
}

class SafeStrToFloatCases : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SafeStrToFloatCases, ReadsWithTheWorkstationsSeparatorOrGivesTheDefault)
{
    // Needs a name: an unnamed temporary would restore the old separator before the conversion
    // runs.
    const WorkstationSeparator separator(QChar::fromLatin1(GetParam().separator));
    EXPECT_EQ(SafeStrToFloat(QString::fromUtf8(GetParam().text), Default), GetParam().expected);
}

// With ',' as separator, "1.234,56 EUR" loses the dot and the currency and reads as 1234.56. A
// second separator, a trailing minus or a text without digits gives the default.
INSTANTIATE_TEST_SUITE_P(Table, SafeStrToFloatCases, ::testing::Values(
    FloatCase{',', "1.234,56 EUR", 1234.56},
    FloatCase{',', "1.5", 15},          // written with the other separator: it vanishes
    FloatCase{',', "12,5", 12.5},
    FloatCase{',', ",5", 0.5},
    FloatCase{',', "-3,25", -3.25},
    FloatCase{',', "0", 0},
    FloatCase{',', "", Default},
    FloatCase{',', "-", Default},
    FloatCase{',', "1,2,3", Default},
    FloatCase{',', "5-", Default},
    FloatCase{',', "abc", Default},
    FloatCase{'.', "1,5", 15},
    FloatCase{'.', "1,234.56 $", 1234.56},
    FloatCase{'.', "12.5", 12.5},
    FloatCase{'.', "1.2.3", Default},
    FloatCase{'.', "", Default}
));

TEST(SafeStrToFloatInt, NarrowsToThirtyTwoBits)
{
    const WorkstationSeparator separator(u',');
    EXPECT_EQ(SafeStrToFloatInt("12,3", 0.f), 12.3f);
    // 12.3 has no exact binary form, so the float widened to double differs from the double 12.3.
    EXPECT_NE(double(SafeStrToFloatInt("12,3", 0.f)), 12.3);
    EXPECT_EQ(SafeStrToFloatInt("16777217", 0.f), 16777216.f); // beyond a float's 24-bit mantissa
    EXPECT_EQ(SafeStrToFloatInt("1.234,5 EUR", 0.f), 1234.5f);
    EXPECT_EQ(SafeStrToFloatInt("1,2,3", 2.5f), 2.5f);
    EXPECT_EQ(SafeStrToFloatInt("", -1.f), -1.f);
}

TEST(SafeStrToInt, IsTheProgramsIntegerRule)
{
    EXPECT_EQ(SafeStrToInt("", 7), 7);
    // Leading blanks are accepted, trailing ones are not.
    EXPECT_EQ(SafeStrToInt(" 12", 7), 12);
    EXPECT_EQ(SafeStrToInt("12 ", 7), 7);
    EXPECT_EQ(SafeStrToInt("$1F", 7), 31);
    EXPECT_EQ(SafeStrToInt("0x1F", 7), 31);
    // One more than the largest 32-bit int, so the default comes back instead of a wrapped value.
    EXPECT_EQ(SafeStrToInt("2147483648", 7), 7);
    EXPECT_EQ(SafeStrToInt("12abc", 7), 7);
}

} // namespace

#include "platform/StrToInt.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *text;
    int expected;
};

class SafeStrToIntCases : public ::testing::TestWithParam<Case> {};

TEST_P(SafeStrToIntCases, ReadsByTheProgramsIntegerRule)
{
    EXPECT_EQ(SafeStrToInt(QString::fromUtf8(GetParam().text), -99), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, SafeStrToIntCases, ::testing::Values(
    Case{"", -99},
    Case{"12", 12},
    Case{" 12", 12},          // leading blanks are skipped
    Case{"   -7", -7},
    Case{"12 ", -99},         // nothing may follow
    Case{"+5", 5},
    Case{"-0", 0},
    Case{"$1F", 31},
    Case{"0x1F", 31},
    Case{"0X1f", 31},
    Case{"x1F", 31},
    Case{"-$10", -16},
    Case{"$FFFFFFFF", -1},    // a 32-bit pattern
    Case{"$100000000", -99},  // more than eight hexadecimal digits
    Case{"$", -99},
    Case{"0x", -99},
    Case{"$1G", -99},
    Case{"2147483647", 2147483647},
    Case{"-2147483648", -2147483647 - 1},
    Case{"2147483648", -99},  // outside the 32-bit range
    Case{"99999999999999999999", -99},
    Case{"12abc", -99},
    Case{"1.5", -99},
    Case{"--1", -99},
    Case{"+", -99},
    Case{"\t1", -99},         // only blanks are skipped
    Case{"１２", -99}         // full-width digits are not digits here
));

struct Case64 {
    const char *text;
    int64_t expected;
};

class SafeStrToInt64Cases : public ::testing::TestWithParam<Case64> {};

TEST_P(SafeStrToInt64Cases, ReadsByTheSameRuleInSixtyFourBits)
{
    EXPECT_EQ(SafeStrToInt64(QString::fromUtf8(GetParam().text), -99), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, SafeStrToInt64Cases, ::testing::Values(
    Case64{"", -99},
    Case64{"   ", -99},
    Case64{" -7", -7},
    Case64{"12 ", -99},
    Case64{"2215987200", 2215987200},     // 22.03.2040: beyond the 32-bit range
    Case64{"2147483648", 2147483648},
    Case64{"-2147483649", -2147483649},
    Case64{"9223372036854775807", INT64_MAX},
    Case64{"-9223372036854775808", INT64_MIN},
    Case64{"9223372036854775808", -99},   // outside the 64-bit range
    Case64{"-9223372036854775809", -99},
    Case64{"99999999999999999999", -99},
    Case64{"$FFFFFFFF", 4294967295},      // no longer a 32-bit pattern
    Case64{"0xFFFFFFFFFFFFFFFF", -1},     // a 64-bit pattern
    Case64{"-$10", -16},
    Case64{"$10000000000000000", -99},    // more than sixteen hexadecimal digits
    Case64{"1.5", -99},
    Case64{"--1", -99}
));

} // namespace

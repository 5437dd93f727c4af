/*
 * Checks the splitting of a phone number into prefix and number, and of a street line into street
 * and house number. Both suites share one row type holding the input and the two expected parts.
 * Each row runs as a test of its own and prints its input when it fails.
 */
#include "app/AddressSplit.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char *text;
    const char *first;
    const char *second;
};

class SplitPhoneNumberCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPhoneNumberCases, SplitsPrefixAndNumber)
{
    const PhoneNumberParts parts = SplitPhoneNumber(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(parts.prefix, GetParam().first) << GetParam().text;
    EXPECT_EQ(parts.number, GetParam().second) << GetParam().text;
}

// Two leading digits are enough for a prefix, so "05 11/1234" gives "05", while "0/511" stays
// whole. After "+49" the next group still belongs to the prefix. Later separators in the number
// become spaces, as in "12 34 56". With nothing behind the separator, "0511/" counts as a number
// without a prefix.
INSTANTIATE_TEST_SUITE_P(Table, SplitPhoneNumberCases, ::testing::Values(
    SplitCase{"0511/123456", "0511", "123456"},
    SplitCase{"+49 511 123456", "+49 511", "123456"},
    SplitCase{"+49-511-123456", "+49-511", "123456"},
    SplitCase{"0511 12 34-56", "0511", "12 34 56"},
    SplitCase{"123456", "", "123456"},
    SplitCase{"05 11/1234", "05", "11 1234"},
    SplitCase{"-123", "", "-123"},
    SplitCase{"0/511", "", "0/511"},
    SplitCase{"0511/", "", "0511"},
    SplitCase{"0511/ 123\t", "0511", "123"},
    SplitCase{"", "", ""}
));

class SplitStreetNumberCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStreetNumberCases, HouseNumberStartsAtTheFirstDigit)
{
    const StreetParts parts = SplitStreetNumber(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(parts.street, QString::fromUtf8(GetParam().first)) << GetParam().text;
    EXPECT_EQ(parts.houseNumber, GetParam().second) << GetParam().text;
}

// A digit at the very start leaves the street empty, even where it belongs to the street's name.
INSTANTIATE_TEST_SUITE_P(Table, SplitStreetNumberCases, ::testing::Values(
    SplitCase{"Hauptstraße 12 a", "Hauptstraße", "12 a"},
    SplitCase{"Am Markt", "Am Markt", ""},
    SplitCase{"  Am Markt 3 ", "Am Markt", "3"},
    SplitCase{"  Am Markt ", "  Am Markt ", ""}, // without a number the text stays untrimmed
    SplitCase{"1. Mai Str. 3", "", "1. Mai Str. 3"},
    SplitCase{"", "", ""}
));

} // namespace

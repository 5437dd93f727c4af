/*
 * Checks the conversion between bytes and hex text in both directions, with and without dashes.
 * Fixed tables pin the exact output and the treatment of junk, and random data shows that reading
 * undoes writing in either form.
 */
#include "app/HexText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Takes numbers up to 255, so the expected values need no casts to char.
QByteArray bytes(std::initializer_list<uint8_t> values)
{
    QByteArray result;
    for (uint8_t value : values)
        result.append(static_cast<char>(value));
    return result;
}

TEST(BytesToHex, WritesUpperCasePairsWithOrWithoutDashes)
{
    EXPECT_EQ(BytesToHex(bytes({10, 27, 255}), HexDashes::Without), "0A1BFF");
    EXPECT_EQ(BytesToHex(bytes({10, 27, 255}), HexDashes::With), "0A-1B-FF");
    EXPECT_EQ(BytesToHex(bytes({0}), HexDashes::With), "00");
    EXPECT_EQ(BytesToHex(QByteArray(), HexDashes::With), "");
}

struct HexCase {
    const char *hex;
    HexDashes dashes;
    QByteArray expected;
};

void PrintTo(const HexCase &c, std::ostream *out)
{
    *out << '"' << c.hex << (c.dashes == HexDashes::With ? "\" with dashes" : "\"");
}

class HexToBytesCases : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToBytesCases, ReadsPairsAndGivesZeroForJunk)
{
    EXPECT_EQ(HexToBytes(QString::fromUtf8(GetParam().hex), GetParam().dashes), GetParam().expected);
}

// Without dashes the text is cut every two characters, so "0A-1B-FF" falls into "0A", "-1", "B-"
// and "FF". Junk still yields a byte, which keeps the later ones in position.
INSTANTIATE_TEST_SUITE_P(Table, HexToBytesCases, ::testing::Values(
    HexCase{"0A-1B-FF", HexDashes::With, bytes({10, 27, 255})},
    HexCase{"0A-1B-FF", HexDashes::Without, bytes({10, 0, 0, 255})}, // "-1" and "B-" are no pairs
    HexCase{"0a1bff", HexDashes::Without, bytes({10, 27, 255})},
    HexCase{"ABC", HexDashes::Without, bytes({171, 12})},             // a last single digit
    HexCase{"ZZ", HexDashes::Without, bytes({0})},
    HexCase{"+1-1 1", HexDashes::Without, bytes({0, 0, 0})},          // signs and blanks are junk
    HexCase{"0A-", HexDashes::With, bytes({10})},
    HexCase{"", HexDashes::Without, QByteArray()}
));

TEST(HexText, RandomBytesSurviveTheRoundTrip)
{
    // The fixed seed repeats the same data on each run, so a failure can be reproduced.
    QRandomGenerator random(1234);
    for (int round = 0; round < 200; ++round) {
        // bounded(40) gives 0 to 39, so empty arrays can occur too.
        QByteArray data(random.bounded(40), '\0');
        for (char &byte : data)
            byte = static_cast<char>(random.bounded(256));
        for (HexDashes dashes : {HexDashes::Without, HexDashes::With})
            ASSERT_EQ(HexToBytes(BytesToHex(data, dashes), dashes), data);
    }
}

} // namespace

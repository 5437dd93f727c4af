#include "app/Blowfish.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The published vectors write each word big-endian; this cipher reads the words of a block
// little-endian, so the bytes of each word stand reversed.
QByteArray wordsReversed(const QByteArray &bytes)
{
    QByteArray reversed = bytes;
    for (qsizetype word = 0; word + 4 <= reversed.size(); word += 4)
        std::reverse(reversed.begin() + word, reversed.begin() + word + 4);
    return reversed;
}

struct PublishedVector {
    const char *key;
    const char *plain;
    const char *cipher;
};

class PublishedVectors : public ::testing::TestWithParam<PublishedVector> {};

TEST_P(PublishedVectors, HoldInTheLittleEndianByteOrder)
{
    const QByteArray key = QByteArray::fromHex(GetParam().key);
    const QByteArray plain = wordsReversed(QByteArray::fromHex(GetParam().plain));
    const QByteArray cipher = wordsReversed(QByteArray::fromHex(GetParam().cipher));
    EXPECT_EQ(BlowfishEncrypt(plain, key), cipher);
    EXPECT_EQ(BlowfishDecrypt(cipher, key), plain);
}

INSTANTIATE_TEST_SUITE_P(Table, PublishedVectors, ::testing::Values(
    PublishedVector{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    PublishedVector{"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    PublishedVector{"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    PublishedVector{"1111111111111111", "1111111111111111", "2466DD878B963C9D"}
));

TEST(BlowfishEncrypt, TheZeroBlockUnderTheZeroKey)
{
    EXPECT_EQ(BlowfishEncrypt(QByteArray(8, '\0'), QByteArray(8, '\0')),
              QByteArray::fromHex("4597F94E78DD9861"));
}

TEST(BlowfishKeySchedule, SignExtendsKeyBytesFromEightyHexUp)
{
    // The published schedule (worked out with another implementation) gives these for the block
    // 01 23 45 67 89 AB CD EF under the key bytes FF FF FF 80 and 80 00 00 00.
    const QByteArray block = QByteArray::fromHex("0123456789ABCDEF");
    const QByteArray publishedFFFFFF80 = QByteArray::fromHex("364F62EBD6B74A68");
    EXPECT_EQ(BlowfishEncrypt(block, QByteArray::fromHex("FFFFFF80")), publishedFFFFFF80);
    // Each byte of 0x80 or more sets every higher bit of the word built so far, so 00 00 00 80
    // builds the word FFFFFF80, and so does the single key byte 80 taken cyclically.
    EXPECT_EQ(BlowfishEncrypt(block, QByteArray::fromHex("00000080")), publishedFFFFFF80);
    EXPECT_EQ(BlowfishEncrypt(block, QByteArray::fromHex("80")), publishedFFFFFF80);
    // A high byte that starts its word has its sign shifted out again.
    EXPECT_EQ(BlowfishEncrypt(block, QByteArray::fromHex("80000000")), QByteArray::fromHex("8D805E10068DF9D7"));
}

TEST(BlowfishEncrypt, FillsALastPartialBlockWithZeros)
{
    const QByteArray key("Schluessel");
    const auto nine = BlowfishEncrypt("ABCDEFGHI", key);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->size(), 16);
    EXPECT_EQ(nine->right(8), BlowfishEncrypt(QByteArray("I") + QByteArray(7, '\0'), key));
    EXPECT_EQ(nine->constData()[nine->size()], '\0'); // a terminating NUL behind the cipher
}

TEST(BlowfishEncrypt, EncipheresEachBlockOnItsOwn)
{
    const auto cipher = BlowfishEncrypt("ABCDEFGHABCDEFGH", "Schluessel");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->left(8), cipher->right(8));
}

TEST(BlowfishEncrypt, RefusesAnEmptyKeyButNotAnEmptyInput)
{
    EXPECT_EQ(BlowfishEncrypt("text", QByteArray()), std::nullopt);
    EXPECT_EQ(BlowfishEncrypt(QByteArray(), "key"), QByteArray());
}

TEST(BlowfishDecrypt, RefusesPartialBlocksAndAnEmptyKey)
{
    EXPECT_EQ(BlowfishDecrypt(QByteArray(9, 'x'), "key"), std::nullopt);
    EXPECT_EQ(BlowfishDecrypt(QByteArray(8, 'x'), QByteArray()), std::nullopt);
    EXPECT_EQ(BlowfishDecrypt(QByteArray(), "key"), QByteArray());
}

TEST(Blowfish, RandomInputsAndKeysComeBack)
{
    QRandomGenerator random(448);
    auto randomBytes = [&](int size) {
        QByteArray bytes(size, '\0');
        for (char &byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        return bytes;
    };
    for (int round = 0; round < 200; ++round) {
        const QByteArray key = randomBytes(random.bounded(1, 73));
        const QByteArray input = randomBytes(random.bounded(0, 65) * 8);
        const auto cipher = BlowfishEncrypt(input, key);
        ASSERT_TRUE(cipher);
        ASSERT_EQ(BlowfishDecrypt(*cipher, key), input);
    }
}

} // namespace

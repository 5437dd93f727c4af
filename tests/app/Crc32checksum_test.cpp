/*
 * Checks the CRC-32 against known check values and against zlib, both as a number over bytes and
 * as eight upper-case hex digits over a string.
 */
#include "app/Crc32checksum.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

TEST(CCRC32Checksum, GivesTheStandardCheckValues)
{
    const CCRC32Checksum crc;
    EXPECT_EQ(crc.checksumOfString("123456789"), "CBF43926");
    EXPECT_EQ(crc.checksumOfString("abc"), "352441C2");
    EXPECT_EQ(crc.checksumOfString(""), "00000000");
    EXPECT_EQ(crc.checksumOfString("t110"), "0034506E"); // leading zeros stay
}

TEST(CCRC32Checksum, ChecksumsTheUtf8Bytes)
{
    const CCRC32Checksum crc;
    // The umlaut and the sharp s take two bytes each in UTF-8, so a checksum over Latin-1 bytes or
    // UTF-16 units would differ.
    const QByteArray bytes = QStringLiteral("Grüße").toUtf8();
    EXPECT_EQ(crc.checksum(bytes), ::crc32(0, reinterpret_cast<const Bytef *>(bytes.data()), bytes.size()));
}

TEST(CCRC32Checksum, AgreesWithZlibOverRandomInput)
{
    const CCRC32Checksum crc;
    // The fixed seed gives the same inputs on each run, so a failure can be repeated. Sizes run
    // from 0 to 399 bytes.
    QRandomGenerator random(32);
    for (int round = 0; round < 300; ++round) {
        QByteArray input(random.bounded(400), '\0');
        for (char &byte : input)
            byte = static_cast<char>(random.bounded(256));
        const uLong expected = ::crc32(0, reinterpret_cast<const Bytef *>(input.data()), input.size());
        ASSERT_EQ(crc.checksum(input), expected) << "size " << input.size();
    }
}

} // namespace

/*
 * Checks an MD5 class against fixed digests and, where none is given here, against Qt's own MD5.
 * Strings, input fed in pieces and streams all have to give the same upper-case hex text. The
 * random bytes come from generators with fixed seeds, so a failing size shows up again on the next
 * run.
 */
#include "app/MD5Checksum.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString qtMd5(const QByteArray &bytes)
{
    // toHex() writes lower case, so without the upper-casing no comparison with the class under
    // test could match.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

struct DigestCase {
    const char *text;
    const char *digest;
};

class Rfc1321Suite : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Rfc1321Suite, GivesTheStandardDigestInUpperCase)
{
    EXPECT_EQ(CMD5Checksum::MD5OfString(GetParam().text), GetParam().digest) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, Rfc1321Suite, ::testing::Values(
    DigestCase{"", "D41D8CD98F00B204E9800998ECF8427E"},
    DigestCase{"a", "0CC175B9C0F1B6A831C399E269772661"},
    DigestCase{"abc", "900150983CD24FB0D6963F7D28E17F72"},
    DigestCase{"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    DigestCase{"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    DigestCase{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
               "57EDF4A22BE3C955AC49DA2E2107B67A"}
));

TEST(MD5OfString, DigestsTheUtf8Bytes)
{
    EXPECT_EQ(CMD5Checksum::MD5OfString("Grüße"), qtMd5(QStringLiteral("Grüße").toUtf8()));
}

TEST(CMD5Checksum, AgreesWithQtOverRandomInputFedInRandomPieces)
{
    QRandomGenerator random(1321);
    for (int round = 0; round < 300; ++round) {
        const QByteArray input = randomBytes(random, random.bounded(300));
        CMD5Checksum md5;
        // Pieces have 1 to 99 bytes, since the upper bound is exclusive, cut to what is left. An
        // input of size 0 skips the loop, so Final() is then called without any Update().
        for (qsizetype fed = 0; fed < input.size();) {
            const qsizetype piece = std::min<qsizetype>(random.bounded(1, 100), input.size() - fed);
            md5.Update(QByteArrayView(input).sliced(fed, piece));
            fed += piece;
        }
        ASSERT_EQ(md5.Final(), qtMd5(input)) << "size " << input.size();
    }
}

TEST(MD5OfStream, DigestsTheWholeStreamWhereverItStands)
{
    QRandomGenerator random(8);
    for (int size : {0, 1023, 1024, 1025, 2048, 5000}) {
        QByteArray content = randomBytes(random, size);
        QBuffer stream(&content);
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
        // Leaves a stream of 1025 bytes at byte 512; the digest must still cover the bytes before
        // it.
        stream.seek(size / 2);
        EXPECT_EQ(CMD5Checksum::MD5OfStream(stream), qtMd5(content)) << "size " << size;
    }
}

TEST(MD5OfStream, AStreamThatCannotBeReadGivesNoDigest)
{
    // Never opened, so the result must be no value at all, not the digest of empty input.
    QBuffer closed;
    EXPECT_EQ(CMD5Checksum::MD5OfStream(closed), std::nullopt);
}

} // namespace

/*
 * Checks the password cipher, which turns text into upper-case hex digits and back, and the
 * settings that hold its keys. Fixed results pin the stored format, so that passwords already
 * written stay readable. Further tests cover the edges: empty text or key, a NUL in either,
 * cut-off hex text and a wrong key. A run with a fixed seed then sends random texts through both
 * directions.
 */
#include "app/PasswordCipher.h"

#include "platform/IniFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EncryptToHex, MatchesThePublishedCipherWithLittleEndianWords)
{
    // Worked out with another Blowfish implementation, each word's bytes reversed around it.
    EXPECT_EQ(EncryptToHex("geheim", "Ferienha"), "40BA925734A15D20");
    EXPECT_EQ(EncryptToHex("geheim", "KEY!"), "FB69E7BF353F79E0");
    // Twenty characters take three blocks of 8 bytes, hence 48 digits.
    EXPECT_EQ(EncryptToHex("Ferienwohnung Grüße!", "Schluessel123456"),
              "8B3D95A0E715A6B4835869BC27F05CF32D845063EE0D26C7");
}

TEST(EncryptToHex, WritesSixteenDigitsPerStartedEightBytes)
{
    // Eight characters fill one block and give 16 digits; a ninth starts a second block and
    // doubles that.
    EXPECT_EQ(EncryptToHex("12345678", "key").size(), 16);
    EXPECT_EQ(EncryptToHex("123456789", "key").size(), 32);
    EXPECT_EQ(EncryptToHex("", "key"), "");
    EXPECT_EQ(EncryptToHex("text", ""), "");
}

TEST(EncryptToHex, TheKeyEndsAtItsFirstNul)
{
    // QChar() is the NUL character. What follows it in the key has no effect, and a key that
    // begins with it counts as empty, which gives an empty result.
    EXPECT_EQ(EncryptToHex("text", QString("key") + QChar() + "more"), EncryptToHex("text", "key"));
    EXPECT_EQ(EncryptToHex("text", QString(QChar()) + "key"), "");
}

TEST(DecryptFromHex, GivesTheTextBack)
{
    const QString hex = EncryptToHex("Passwort 123", "MALVIRGO_TENDWAYQX");
    EXPECT_EQ(DecryptFromHex(hex, "MALVIRGO_TENDWAYQX"), "Passwort 123");
    EXPECT_EQ(DecryptFromHex(hex.toLower(), "MALVIRGO_TENDWAYQX"), "Passwort 123");
    EXPECT_EQ(DecryptFromHex(hex, ""), "");
}

TEST(DecryptFromHex, ReadsWholeBlocksOnly)
{
    const QString hex16 = EncryptToHex("12345678", "key");
    // 15 digits still make 8 bytes: the last one from a single digit.
    const QString hex15 = hex16.left(15);
    // The lone last digit is read as if a 0 stood before it. The last byte of the block is then
    // wrong, so the text does not come back.
    EXPECT_EQ(DecryptFromHex(hex15, "key"), DecryptFromHex(hex15.left(14) + u'0' + hex15[14], "key"));
    EXPECT_NE(DecryptFromHex(hex15, "key"), "12345678");
    const QString hex32 = EncryptToHex("123456789", "key");
    // With 17 or 18 digits the first block is complete and the second only started. The result is
    // empty, not the eight characters of the first block.
    EXPECT_EQ(DecryptFromHex(hex32.left(17), "key"), "");
    EXPECT_EQ(DecryptFromHex(hex32.left(18), "key"), "");
    EXPECT_EQ(DecryptFromHex("", "key"), "");
}

TEST(DecryptFromHex, ATextEndsAtItsFirstNul)
{
    EXPECT_EQ(DecryptFromHex(EncryptToHex(QString("ab") + QChar() + "cd", "key"), "key"), "ab");
}

TEST(DecryptFromHex, AnotherKeyGivesSomethingElseWithoutFailing)
{
    const QString hex = EncryptToHex("Passwort 123", "KOV_MIDLAGHT");
    // A wrong key raises no error, so a caller cannot tell it from the result.
    EXPECT_NE(DecryptFromHex(hex, "MALVIRGO_TENDWAYQX"), "Passwort 123");
}

TEST(PasswordCipher, RandomTextsAndKeysComeBack)
{
    QRandomGenerator random(2110);
    const QString alphabet = QStringLiteral("abcXYZ019 .-_äöüß€@\"'\\");
    auto randomText = [&](int size) {
        QString text;
        for (int i = 0; i < size; ++i)
            text += alphabet[random.bounded(int(alphabet.size()))];
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        // Keys have 1 to 29 characters and texts 1 to 49. The key must not be empty, as that would
        // give an empty result, and the alphabet has no NUL, which would cut the text short.
        const QString key = randomText(random.bounded(1, 30));
        const QString text = randomText(random.bounded(1, 50));
        ASSERT_EQ(DecryptFromHex(EncryptToHex(text, key), key), text) << text.toStdString();
    }
}

TEST(PasswordKeys, AreSettingsWithTheBuiltInTextsAsDefaults)
{
    QTemporaryDir folder;
    IniFile config(folder.filePath("config.ini"), IniFile::Access::Private);
    EXPECT_EQ(PasswordKeys::read(config).orvanta, "MALVIRGO_TENDWAYQX");
    EXPECT_EQ(PasswordKeys::read(config).dialUp, "KOV_MIDLAGHT");

    config.writeString("ORVANTA", "USERPASSKEY", "eigener Schlüssel");
    config.writeString("RAS", "USERPASSKEY", "");
    EXPECT_EQ(PasswordKeys::read(config).orvanta, "eigener Schlüssel");
    EXPECT_EQ(PasswordKeys::read(config).dialUp, "KOV_MIDLAGHT"); // an empty key would store nothing
}

} // namespace

/*
 * Checks an ini reader and writer on real files in a temporary folder that is removed with the
 * fixture. Tests about reading start from raw bytes, and tests about writing compare the exact
 * bytes that result. Where a value must come from disk, a second IniFile is opened on the same
 * path. Refused writes return false and must leave the old value in place.
 */
#include "platform/IniFile.h"

#include "support/FileMode.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("config.ini")); }
    // The file is closed when the local QFile is destroyed, so an IniFile opened after this call
    // finds the complete contents.
    void writeRaw(const QByteArray &contents) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(IniFileTest, SectionsAndKeysMatchRegardlessOfCase)
{
    writeRaw("[Settings]\nStartDate = 12 \n[DATABASE]\nDatabaseConnection=\"SQLite DB\"\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("SETTINGS", "startdate", "x"), "12");
    EXPECT_EQ(ini.readString("database", "DATABASECONNECTION", "x"), "SQLite DB"); // quotes dropped
    EXPECT_EQ(ini.readString("settings", "missing", "fallback"), "fallback");
    EXPECT_TRUE(ini.sectionExists("dataBASE"));
    EXPECT_TRUE(ini.valueExists("SETTINGS", "STARTDATE"));
    EXPECT_FALSE(ini.valueExists("DATABASE", "STARTDATE"));
}

TEST_F(IniFileTest, FirstWriteCreatesTheFile)
{
    IniFile ini(path());
    // Naming a path creates nothing; until the first write, reads give the caller's default.
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(ini.readInteger("A", "B", 7), 7);
    ASSERT_TRUE(ini.writeString("SETTINGS", "NAME", "Müller"));
    EXPECT_EQ(readRaw(), QByteArray("[SETTINGS]\nNAME=Müller\n"));
    EXPECT_EQ(IniFile(path()).readString("settings", "name", {}), "Müller");
}

TEST_F(IniFileTest, RewriteKeepsFileOrderCommentsAndLineEnds)
{
    writeRaw("; workstation\r\n[B]\r\nz=1\r\ny=2\r\n\r\n[A]\r\nk=v\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("b", "Y", "20")); // replaced in place
    ASSERT_TRUE(ini.writeString("B", "x", "3"));  // appended after the last key of the section
    ASSERT_TRUE(ini.writeString("C", "n", ""));   // a new section at the end
    // The CRLF ends carry over to the replaced, added and new lines. The replaced key takes the
    // spelling of the write, y becoming Y, and x lands before the blank line that sets [A] apart,
    // so the layout of the sections survives.
    EXPECT_EQ(readRaw(), QByteArray("; workstation\r\n[B]\r\nz=1\r\nY=20\r\nx=3\r\n\r\n[A]\r\nk=v\r\n[C]\r\nn=\r\n"));
    EXPECT_EQ(ini.readSection("B"), (QStringList{"z", "Y", "x"}));
    EXPECT_EQ(ini.readSectionValues("b"), (QStringList{"z=1", "Y=20", "x=3"}));
    EXPECT_EQ(ini.readSections(), (QStringList{"B", "A", "C"}));
}

TEST_F(IniFileTest, ValuesWithLineBreaksAreRefused)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("S", "K", "old"));
    // A line break in a value would spill its rest onto a line of its own, to be read as another
    // entry, so both kinds are refused.
    EXPECT_FALSE(ini.writeString("S", "K", "a\nb"));
    EXPECT_FALSE(ini.writeString("S", "K", "a\rb"));
    EXPECT_EQ(ini.readString("S", "K", {}), "old");
}

TEST_F(IniFileTest, EveryWrittenValueReadsBackUnchanged)
{
    // The reader trims blanks and drops surrounding quotes, so values that have these of their own
    // are the hard cases: "'geheim'" must not come back without its quotes. Others look like ini
    // syntax, such as "=", ";" and "[a]", or hold control characters and wide blanks.
    const QString values[] = {
        " geheim ",
        "geheim ",
        " geheim",
        "'geheim'",
        "\"geheim\"",
        "\"",
        "'",
        "\"\"",
        "''",
        "\"a'",
        "'a\"",
        "\"a\" b \"c\"",
        "\tgeheim\t",
        "a\tb",
        "=",
        "a=b",
        "=a=",
        ";",
        ";a;",
        "a;b",
        " ; ",
        "[a]",
        " = ",
        "\" quoted \"",
        "' '",
        QString(QChar(0xA0)) + "nbsp" + QChar(0x3000),
        QString("a") + QChar(1) + QChar(0x1F) + "b",
        "\x0B\x0C",
        "",
        " ",
        "Müller",
    };
    IniFile ini(path());
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(ini.writeString("Verbindung", "Password", value));
        // A new object has to take the value from the file, while the section's values are asked
        // of the object that wrote it; both must give the bare value, without any protection added
        // for the file.
        EXPECT_EQ(IniFile(path()).readString("Verbindung", "Password", "missing"), value);
        EXPECT_EQ(ini.readSectionValues("Verbindung"), QStringList{"Password=" + value});
    }
    // What the reader already returned as it stood is written as it is.
    ASSERT_TRUE(ini.writeString("Verbindung", "Password", "ge heim"));
    EXPECT_EQ(readRaw(), QByteArray("[Verbindung]\nPassword=ge heim\n"));
}

TEST_F(IniFileTest, NamesThatWouldNotReadBackAreRefused)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("S", "K", "old"));
    // Written as they are, these names would change meaning: an "=" ends the key early, a "]" ends
    // the section name, "[T]" looks like a section and ";K" like a comment. The others break the
    // line or leave the key blank.
    for (const auto &[section, key] : std::initializer_list<std::pair<const char *, const char *>>{
             {"S", "a=b"}, {"S", "K\nL"}, {"S\r", "K"}, {"S]", "K"}, {"S", "[T]"}, {"S", ";K"}, {"S", " "}})
        EXPECT_FALSE(ini.writeString(section, key, "new")) << section << " / " << key;
    EXPECT_EQ(readRaw(), QByteArray("[S]\nK=old\n"));
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysCounts)
{
    writeRaw("[S]\nk=1\nk=2\n[s]\nk=3\nother=4\n");
    IniFile ini(path());
    // Names match regardless of case, so [s] repeats [S]. The repeat is not merged into the first:
    // its key "other" is not found, and the section is listed once.
    EXPECT_EQ(ini.readString("S", "k", {}), "1");
    EXPECT_EQ(ini.readString("S", "other", "none"), "none");
    EXPECT_EQ(ini.readSections(), QStringList{"S"});
}

TEST_F(IniFileTest, IntegersAndBooleansFollowTheProgramsIntegerRule)
{
    writeRaw("[S]\nhex=$1F\nc=0x1F\nblank= 5\njunk=5x\nbig=2147483648\nneg=-3\nt=1\nf=0\nother=2\nbad=yes\n");
    IniFile ini(path());
    // Both "$" and "0x" mark hexadecimal, so 1F gives 16 + 15 = 31. 2147483648 is one more than a
    // signed 32-bit integer holds, so the default comes back, as it does for the trailing letter
    // in "5x".
    EXPECT_EQ(ini.readInteger("S", "hex", -1), 31);
    EXPECT_EQ(ini.readInteger("S", "c", -1), 31);
    EXPECT_EQ(ini.readInteger("S", "blank", -1), 5);
    EXPECT_EQ(ini.readInteger("S", "junk", -1), -1);
    EXPECT_EQ(ini.readInteger("S", "big", -1), -1);
    EXPECT_EQ(ini.readInteger("S", "neg", 0), -3);
    EXPECT_TRUE(ini.readBool("S", "t", false));
    EXPECT_FALSE(ini.readBool("S", "f", true));
    // Any integer but 0 would be expected to read like this 2, as true; "yes" is no integer, so
    // the two lines after it get back whichever default they pass.
    EXPECT_TRUE(ini.readBool("S", "other", false));
    EXPECT_TRUE(ini.readBool("S", "bad", true));
    EXPECT_FALSE(ini.readBool("S", "bad", false));
    ASSERT_TRUE(ini.writeBool("S", "w", true));
    ASSERT_TRUE(ini.writeInteger("S", "i", -12));
    EXPECT_EQ(ini.readString("S", "w", {}), "1");
    EXPECT_EQ(ini.readString("S", "i", {}), "-12");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    writeRaw("[A]\na=1\nb=2\n[B]\nc=3\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.deleteKey("a", "A"));
    ASSERT_TRUE(ini.eraseSection("b"));
    EXPECT_EQ(readRaw(), QByteArray("[A]\nb=2\n"));
    // A section that is not there counts as erased, so callers need not check for it first.
    EXPECT_TRUE(ini.eraseSection("missing"));
}

TEST_F(IniFileTest, PrivateFilesAreReadableByTheOwnerOnly)
{
    IniFile ini(path(), IniFile::Access::Private);
    ASSERT_TRUE(ini.writeString("Connection", "Password", "secret"));
    // Mode 0600 lets the owner read and write and gives group and others nothing.
    EXPECT_EQ(unixMode(path()), 0600);
}

TEST_F(IniFileTest, OldWindowsFilesAreReadAsWindows1252)
{
    // The byte FC cannot stand in UTF-8 text, which is what marks this file as the older encoding,
    // where it is "ü".
    writeRaw("[S]\nname=M\xfcller\n");
    EXPECT_EQ(IniFile(path()).readString("S", "name", {}), "Müller");
}

} // namespace

/*
 * Writes the header, transfer and trailer records of a DTAUS file into memory buffers, and checks
 * the bytes, the result codes and what reading them back gives. The file name passed along selects
 * the character set, so no real file is needed. A record works in one direction only: one built
 * from data can be written, one built from a device can be read.
 */
#include "owners/DTASatzA.h"
#include "owners/DTASatzC.h"
#include "owners/DTASatzE.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The name holds ü, ß and ö, the letters whose bytes differ between the two character sets.
const TSatzADataStr Header{"GK", "21750000", "Müßig & Söhne", "15.03.2025", "532013000", "1"};

QByteArray writtenA(TDTASatzA &record, const QString &filePath, int expectedCode)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(record.Write(buffer, filePath), expectedCode);
    return buffer.data();
}

TEST(DTARecords, CharacterSetComesFromTheFileName)
{
    // The digit ending the file name decides: 1 gives CP850, where Ü is 9A, and 0 gives DIN 66003,
    // where Ü is the closing bracket. A dot in a folder's name does no harm, but one in the file
    // name does.
    const struct {
        QString path;
        QByteArray name; // positions 24-50; empty when the write fails
    } cases[] = {
        {"/media/disk/DTAUS1", "M\x9A\xE1IG & S\x99HNE"},
        {"/home/agentur/Abrechnung.2025/DTAUS1", "M\x9A\xE1IG & S\x99HNE"},
        {"/media/disk/DTAUS0", "M]~IG & S\\HNE"}, // DIN 66003
        {"/media/disk/DTAUS.1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TDTASatzA record(Header);
        const QByteArray bytes = writtenA(record, c.path, c.name.isEmpty() ? TDTASatz::NoFileCharSet : TDTASatz::Done);
        // Position 24 is index 23, and the name in capitals has thirteen characters. After a
        // refused write both sides are empty.
        EXPECT_EQ(bytes.mid(23, 13), c.name);
        EXPECT_EQ(record.IsValid(), !c.name.isEmpty());
    }
}

TEST(DTARecords, WritesRefusedByTheRecord)
{
    TSatzADataStr undated = Header;
    undated.date = "15.03.2025 10:30";
    TDTASatzA invalid(undated);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_TRUE(writtenA(invalid, "DTAUS1", TDTASatz::InvalidRecord).isEmpty());

    TSatzADataStr longCode = Header;
    // Nine digits do not fit the eight places of a bank code.
    longCode.bankCode = "217500001";
    TDTASatzA tooLong(longCode);
    EXPECT_TRUE(writtenA(tooLong, "DTAUS1", TDTASatz::InvalidRecord).isEmpty());

    TDTASatzC noAmount(1, TSatzCData{"Anna", "4711", "10020030", "", "", "x", "A", "1", "1"});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_EQ(noAmount.Write(buffer, "DTAUS1"), TDTASatz::InvalidRecord);

    // A record read from a file is not written again.
    TDTASatzA header(Header);
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    ASSERT_EQ(header.Write(file, "DTAUS1"), TDTASatz::Done);
    // Nothing here seeks back after the write, so the record classes must find the place
    // themselves.
    TDTASatzA read(file, "DTAUS1");
    EXPECT_TRUE(read.IsValid());
    // The name comes back in capitals with ß kept as one character; trimming removes the blanks
    // that fill its field.
    EXPECT_EQ(read.name().trimmed(), "MÜßIG & SÖHNE");
    EXPECT_EQ(writtenA(read, "DTAUS1", TDTASatz::ReadModeRecord), QByteArray());
    EXPECT_EQ(header.Read(file, "DTAUS1"), TDTASatz::WriteModeRecord);
}

TEST(DTARecords, TrailerIsPlainDigits)
{
    // The count 3 is padded to seven digits, while the sums arrive at full width and are written
    // as they are.
    TDTASatzE trailer(TSatzEData{3, "0000000133506", "00000001234671366", "00000000080081097", true});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_EQ(trailer.Write(buffer), TDTASatz::Done);
    EXPECT_EQ(buffer.data().size(), TDTASatzE::Size);
    const TDTASatzE read(buffer);
    EXPECT_EQ(read.count(), "0000003");
    EXPECT_EQ(read.amountSum(), "0000000133506");
    EXPECT_TRUE(read.isEuro());
}

} // namespace

/*
 * Saves and loads tables through real files in a temporary folder and compares raw bytes, without
 * relying on the table's own reading of records. It also pins where the write position stands
 * after each of the two operations, and that failures arrive as MiniDbFileError.
 */
#include "db/Minidb.h"
#include "db/minidb/TableNotation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Includes zero, line breaks and the separators, so a text mode conversion or a stop at the first
// zero byte would show.
QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MiniDbFile : public testing::Test {
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

private:
    // Each test gets a fixture of its own, and the folder is removed with it.
    QTemporaryDir m_folder;
};

TEST_F(MiniDbFile, SavingWritesTheDataByteForByte)
{
    TMiniDB table;
    table.WriteRawData(everyByteValue());
    const QString file = path("table.bin");
    {
        // The old file has 1000 bytes and the table 256; if saving did not cut the file, 744 of
        // the old bytes would remain. The block closes the file before the table writes it.
        QFile longer(file);
        ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
        longer.write(QByteArray(1000, 'z'));
    }
    table.SaveToFile(file);
    EXPECT_EQ(fileBytes(file), everyByteValue());
}

TEST_F(MiniDbFile, LoadingReplacesTheDataByteForByte)
{
    const QString file = path("table.bin");
    {
        QFile stored(file);
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(everyByteValue());
    }
    TMiniDB table;
    table.WriteRawData(fromNotation("OLD#1;"));
    table.LoadFromFile(file);
    EXPECT_EQ(table.RawData(), everyByteValue());
}

TEST_F(MiniDbFile, AnEmptyTableRoundTripsThroughAnEmptyFile)
{
    const QString file = path("empty.bin");
    TMiniDB().SaveToFile(file);
    // Asked separately because size() is 0 for a missing file too.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFile(file).size(), 0);
    TMiniDB table;
    table.WriteRawData(fromNotation("A#"));
    table.LoadFromFile(file);
    EXPECT_EQ(table.GetSize(), 0);
}

TEST_F(MiniDbFile, SavingKeepsThePositionAndLoadingMovesItToTheEnd)
{
    const QString file = path("table.bin");
    TMiniDB table;
    table.WriteRawData(fromNotation("A#1;"));
    // Puts the position behind the header, at byte 2. The "x" written after saving therefore
    // replaces the "1"; after loading it is appended.
    table.GetFieldNames();
    table.SaveToFile(file);
    table.WriteRawData("x");
    EXPECT_EQ(toNotation(table.RawData()), "A#x;");

    table.LoadFromFile(file);
    table.WriteRawData("x");
    EXPECT_EQ(toNotation(table.RawData()), "A#1;x");
}

TEST_F(MiniDbFile, AMissingFileThrowsAndLeavesTheTableAsItWas)
{
    TMiniDB table;
    table.WriteRawData(fromNotation("A#1;"));
    EXPECT_THROW(table.LoadFromFile(path("missing.bin")), MiniDbFileError);
    EXPECT_EQ(toNotation(table.RawData()), "A#1;");
}

TEST_F(MiniDbFile, AFileThatCannotBeCreatedThrows)
{
    TMiniDB table;
    table.WriteRawData(fromNotation("A#1;"));
    try {
        // The parent folder does not exist, so the file cannot be created there.
        table.SaveToFile(path("no-such-folder/table.bin"));
        FAIL() << "no exception";
    } catch (const MiniDbFileError &error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf("no-such-folder/table.bin"), -1) << error.what();
    }
}

} // namespace

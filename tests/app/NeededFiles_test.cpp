/*
 * Runs the check for needed files on a temporary program folder and looks at what it leaves there.
 * The fixture points the program folder, a global setting, at the temporary one before each test
 * and clears it afterwards. The tests cover an empty folder, lists that exist under another
 * spelling, and a folder that cannot be made.
 */
#include "app/AppGlobals.h"
#include "app/FileError.h"
#include "platform/AppPaths.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every entry below the folder with its size and time of change.
QStringList contentsOf(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath().mid(folder.size()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // The directory iterator promises no order, so two listings can be compared only once sorted.
    entries.sort();
    return entries;
}

class NeededFiles : public ::testing::Test {
protected:
    void SetUp() override { AppPaths::setProgramFolder(folder.path()); }
    void TearDown() override { AppPaths::setProgramFolder({}); }

    void write(const QString &relative, const QByteArray &contents)
    {
        // Opening a file for writing creates no folders, so the parent has to exist before this is
        // called.
        QFile file(folder.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir folder;
};

TEST_F(NeededFiles, AFreshFolderGetsTheFoldersAndEmptyListsAndASecondRunChangesNothing)
{
    TAppGlobals().checkNeededFiles();
    const QStringList created = contentsOf(folder.path());
    // The two folders data and tmp and the five lists make seven entries.
    EXPECT_EQ(created.size(), 7);
    for (const char *list :
         {"anreden.txt", "bundesländer_ger.txt", "länder_ger.txt", "länder_eng.txt", "bundesländer_eng.txt"}) {
        const QFileInfo info(folder.filePath("data/" + QString::fromUtf8(list)));
        EXPECT_TRUE(info.isFile()) << list;
        EXPECT_EQ(info.size(), 0) << list;
    }
    EXPECT_TRUE(QFileInfo(folder.filePath("tmp")).isDir());

    TAppGlobals().checkNeededFiles();
    // The listing holds times of change as well, so even rewriting an empty list as empty would be
    // noticed.
    EXPECT_EQ(contentsOf(folder.path()), created);
}

TEST_F(NeededFiles, ExistingListsKeepTheirContentWhateverTheSpellingOfTheirName)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Data"));
    write("Data/Anreden.TXT", "Herr\nFrau\n");
    TAppGlobals().checkNeededFiles();
    // This needs a file system that tells upper from lower case; elsewhere "data" would be found
    // as "Data".
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("data")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Data/anreden.txt")));
    QFile list(folder.filePath("Data/Anreden.TXT"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "Herr\nFrau\n");
    EXPECT_TRUE(QFileInfo(folder.filePath("Data/länder_ger.txt")).isFile());
}

TEST_F(NeededFiles, AListThatCannotBeCreatedIsReported)
{
    // A plain file already has the folder's name, so no list can be created below it.
    write("data", "a file where the folder belongs");
    EXPECT_THROW(TAppGlobals().checkNeededFiles(), FileError);
}

} // namespace

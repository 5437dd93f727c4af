/*
 * Checks how AppPaths places names below the program folder: backslashes become slashes, and
 * spelling follows the disk where an entry exists. Expected paths are built from the
 * ScopedProgramFolder each of these tests sets up first, while the last test drives the folder
 * through BRELVO_HOME instead.
 */
#include "platform/AppPaths.h"

#include "support/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(AppPaths, WindowsPathsFindExistingFilesRegardlessOfCase)
{
    ScopedProgramFolder folder;
    folder.writeFile("data/sortierung.ini", "[x]\n");
    folder.writeFile("Connections/SQLiteConnection.con", "");
    EXPECT_EQ(AppPaths::inProgramFolder("Data\\sortierung.ini"), folder.filePath("data/sortierung.ini"));
    // A leading backslash doesn't make the name absolute; it still resolves below the program
    // folder.
    EXPECT_EQ(AppPaths::inProgramFolder("\\DATA\\SORTIERUNG.INI"), folder.filePath("data/sortierung.ini"));
    EXPECT_EQ(AppPaths::inProgramFolder("connections/SqliteConnection.con"),
              folder.filePath("Connections/SQLiteConnection.con"));
}

TEST(AppPaths, NewFilesKeepTheSpellingAskedFor)
{
    ScopedProgramFolder folder;
    // Only DATA takes another spelling; Neu and Liste.TXT, which the test never creates, stay as
    // asked for.
    EXPECT_EQ(AppPaths::inProgramFolder("DATA\\Neu\\Liste.TXT"), folder.filePath("data/Neu/Liste.TXT"));
    EXPECT_EQ(AppPaths::inProgramFolder("Extra/File.ini"), folder.filePath("Extra/File.ini"));
}

TEST(AppPaths, StandardFoldersLieBelowTheProgramFolder)
{
    ScopedProgramFolder folder;
    EXPECT_EQ(AppPaths::programFolder(), folder.path());
    EXPECT_EQ(AppPaths::dataFolder(), folder.filePath("data"));
    EXPECT_EQ(AppPaths::connectionsFolder(), folder.filePath("Connections"));
    EXPECT_EQ(AppPaths::tmpFolder(), folder.filePath("tmp"));
}

TEST(AppPaths, BrelvoHomeNamesTheProgramFolder)
{
    const QByteArray old = qgetenv("BRELVO_HOME");
    qputenv("BRELVO_HOME", "/srv/brelvo/");
    // The trailing slash of the variable is dropped.
    EXPECT_EQ(AppPaths::programFolder(), "/srv/brelvo");
    qunsetenv("BRELVO_HOME");
    EXPECT_EQ(AppPaths::programFolder(), QCoreApplication::applicationDirPath());
    // An empty old value needs no restoring, as the variable was unset or empty.
    if (!old.isEmpty())
        qputenv("BRELVO_HOME", old);
}

} // namespace

/*
 * Checks that a name is held by one holder at a time through a lock file in a given folder, that
 * destroying the holder frees the name, and that an unusable folder leaves the name refused.
 */
#include "platform/SingleInstance.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SingleInstance, TheFirstHolderKeepsTheNameUntilItLetsGo)
{
    QTemporaryDir folder;
    auto first = std::make_unique<SingleInstance>("PREVINST:brelvo", folder.path());
    ASSERT_TRUE(first->isFirst());

    // The temporary asks while first still holds the lock. The longer name beginning with the same
    // text is a different lock.
    EXPECT_FALSE(SingleInstance("PREVINST:brelvo", folder.path()).isFirst());
    EXPECT_TRUE(SingleInstance("PREVINST:brelvo-kopie", folder.path()).isFirst());

    first.reset();
    EXPECT_TRUE(SingleInstance("PREVINST:brelvo", folder.path()).isFirst());
}

TEST(SingleInstance, AnyNameGivesAPrivateFileInTheFolder)
{
    QTemporaryDir folder;
    SingleInstance instance("PREVINST:../a/b c", folder.path());
    ASSERT_TRUE(instance.isFirst());

    const QFileInfo lockFile(instance.lockFilePath());
    EXPECT_EQ(lockFile.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    // Colon, slash and space are percent-encoded, so the "../" in the name stays part of a plain
    // file name.
    EXPECT_EQ(lockFile.fileName(), "PREVINST%3A..%2Fa%2Fb%20c.lock");
    EXPECT_EQ(lockFile.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions{});
}

TEST(SingleInstance, AnUnusableFolderRefusesTheName)
{
    EXPECT_FALSE(SingleInstance("PREVINST:brelvo", "/nonexistent/folder").isFirst());
}

} // namespace

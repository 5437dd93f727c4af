#include "documents/OfficeProfileClaim.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Two copies of the program in one folder each hold a profile of their own; one given back is
// taken again.
TEST(OfficeProfileClaim, TwoProgramsInOneFolderNeverShareAProfile)
{
    QTemporaryDir folder;
    const QString base = folder.filePath("tmp/OfficeProfile");
    auto first = std::make_unique<OfficeProfileClaim>(base);
    const OfficeProfileClaim second(base);
    EXPECT_EQ(first->folder(), base);
    EXPECT_EQ(second.folder(), base + "2");

    first.reset();
    EXPECT_EQ(OfficeProfileClaim(base).folder(), base);
}

// An office an earlier run left for the user's documents still runs with the profile, though
// the program that held it has ended.
TEST(OfficeProfileClaim, AProfileAnOfficeStillRunsWithIsLeftToIt)
{
    QTemporaryDir folder;
    const QString base = folder.filePath("tmp/OfficeProfile");
    QProcess office;
    office.start("/bin/sh", {"-c", "sleep 600; true", "-env:UserInstallation=" + QUrl::fromLocalFile(base).toString()});
    ASSERT_TRUE(office.waitForStarted());

    EXPECT_EQ(OfficeProfileClaim(base).folder(), base + "2");

    office.kill();
    office.waitForFinished();
    EXPECT_EQ(OfficeProfileClaim(base).folder(), base);
}

} // namespace

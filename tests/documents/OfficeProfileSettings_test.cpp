/*
 * Checks how prepareOfficeProfile() writes start settings into an office profile. Each test lets
 * it work on a profile in a temporary program folder, with the settings file absent, in the
 * office's form, unreadable as such or impossible to create, and then reads the file back as raw
 * bytes.
 */
#include "documents/OfficeProfileSettings.h"

#include "support/ProgramFolder.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Relative to the program folder. Its first part must stay the folder that prepare() passes on.
const QString Settings = QStringLiteral("Profil/user/registrymodifications.xcu");
// Compared byte for byte, so even another order of the attributes in the written file would fail
// the tests.
const QByteArray GermanMenus = "<prop oor:name=\"UILocale\" oor:op=\"fuse\"><value>de-DE</value></prop>";
const QByteArray NoStartScreen = "<node oor:name=\"com.sun.star.frame.StartModule\" oor:op=\"remove\"/>";
const QByteArray OfficeOwn =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "</oor:items>\n";

class OfficeProfileSettingsTest : public ::testing::Test {
protected:
    // A file that is missing or cannot be opened gives the same empty result as an empty one.
    QByteArray settings() const
    {
        QFile file(m_folder.filePath(Settings));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool prepare() const { return prepareOfficeProfile(m_folder.filePath("Profil")); }

    ScopedProgramFolder m_folder;
};

bool wellFormed(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // atEnd() also turns true at the first error, so the loop ends on broken XML too, and
    // hasError() tells the two cases apart.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

TEST_F(OfficeProfileSettingsTest, ANewProfileStartsInGermanWithoutTheStartScreen)
{
    EXPECT_TRUE(prepare());
    const QByteArray written = settings();
    EXPECT_TRUE(written.contains(GermanMenus));
    EXPECT_TRUE(written.contains(NoStartScreen));
    EXPECT_TRUE(wellFormed(written)) << written.toStdString();
}

TEST_F(OfficeProfileSettingsTest, TheOfficesOwnSettingsStayAndNothingIsAddedTwice)
{
    m_folder.writeFile(Settings, OfficeOwn);
    prepare();
    const QByteArray once = settings();
    EXPECT_TRUE(once.contains("<prop oor:name=\"FirstRun\""));
    EXPECT_EQ(once.count(GermanMenus), 1);
    EXPECT_EQ(once.count(NoStartScreen), 1);
    EXPECT_TRUE(wellFormed(once)) << once.toStdString();
    prepare();
    // A second run must leave the file identical to the byte, not merely free of duplicate
    // entries.
    EXPECT_EQ(settings(), once);
}

TEST_F(OfficeProfileSettingsTest, AFileNotInTheOfficesFormIsLeftAlone)
{
    m_folder.writeFile(Settings, "kaputt");
    prepare();
    EXPECT_EQ(settings(), "kaputt");
}

// A file where the profile's settings folder belongs: nothing can be written below it.
TEST_F(OfficeProfileSettingsTest, SettingsThatCannotBeWrittenAreNotTakenAsWritten)
{
    // The plain file takes the name of the folder, so the folder cannot be created and the
    // settings file below it cannot exist.
    m_folder.writeFile("Profil/user", "kein Ordner");
    EXPECT_FALSE(prepare());
    EXPECT_TRUE(settings().isEmpty());
}

} // namespace

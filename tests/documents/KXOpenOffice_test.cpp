/*
 * Checks how an office installation's settings file gets the entry that makes the office listen on
 * a socket, and how the installation itself is found. Each test has a temporary folder of its own,
 * in which the fixture writes and reads back the settings file, so no installed office is touched.
 * The configured state is read before and after the change, and the file is compared byte by byte.
 */
#include "documents/KXOpenOffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString SettingsFile = QStringLiteral("share/registry/data/org/openoffice/Setup.xcu");

const QByteArray SettingsWithOfficeNode = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<oor:component-data oor:name=\"Setup\">\n"
                                          " <node oor:name=\"Office\"><prop oor:name=\"ooSetupInstCompleted\"/>\n"
                                          " </node>\n"
                                          "</oor:component-data>\n";

// An office installation in a folder of the test's own.
class OfficeSettings : public ::testing::Test {
protected:
    QString installFolder() const { return m_folder.path(); }

    void writeSettings(const QByteArray &contents)
    {
        // Opening a file for writing does not create its folders, so the whole path down to the
        // settings file has to exist first.
        QDir(m_folder.path()).mkpath(QFileInfo(m_folder.filePath(SettingsFile)).path());
        QFile file(m_folder.filePath(SettingsFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QByteArray settings() const
    {
        QFile file(m_folder.filePath(SettingsFile));
        // A file that cannot be opened reads as empty, so a comparison with expected contents
        // fails instead of ending the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(OfficeSettings, WithoutAnInstallationNothingIsConfiguredAndNothingWritten)
{
    // The braces matter: with round brackets this line would declare a function and create no
    // object.
    const KXOpenOffice office{QString()};
    EXPECT_EQ(office.isSocketConfigured(), 0);
    office.configureSocket();
    EXPECT_EQ(office.host(), "localhost");
    EXPECT_EQ(office.port(), "8100");
}

TEST_F(OfficeSettings, AMissingSettingsFileIsReportedAndNotCreated)
{
    const KXOpenOffice office(installFolder());
    // A missing settings file gives -1, which differs from the 0 for a file that merely lacks the
    // entry.
    EXPECT_EQ(office.isSocketConfigured(), -1);
    office.configureSocket();
    EXPECT_FALSE(QFile::exists(m_folder.filePath(SettingsFile)));
}

TEST_F(OfficeSettings, TheSocketPropertyIsEnteredAfterTheOfficeNodeOnce)
{
    writeSettings(SettingsWithOfficeNode);
    const KXOpenOffice office(installFolder());
    ASSERT_EQ(office.isSocketConfigured(), 0);

    office.configureSocket();

    EXPECT_EQ(office.isSocketConfigured(), 1);
    // The input has bare line feeds, while the rewritten file ends each line with CR LF. The new
    // property goes right behind the opening tag of the node, so what followed on that line now
    // follows the closing prop tag.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<oor:component-data oor:name=\"Setup\">\r\n"
                                " <node oor:name=\"Office\">\r\n"
                                "<prop oor:name=\"ooSetupConnectionURL\" oor:type=\"xs:string\">\r\n"
                                "<value>socket,host=localhost,port=8100;urp;</value>\r\n"
                                "</prop><prop oor:name=\"ooSetupInstCompleted\"/>\r\n"
                                " </node>\r\n"
                                "</oor:component-data>\r\n";
    EXPECT_EQ(settings(), expected);

    office.configureSocket();
    EXPECT_EQ(settings(), expected);
}

TEST_F(OfficeSettings, ASettingsFileWithoutOfficeNodeStaysUnchanged)
{
    const QByteArray withoutNode = "<oor:component-data oor:name=\"Setup\">\n</oor:component-data>\n";
    writeSettings(withoutNode);
    const KXOpenOffice office(installFolder());

    office.configureSocket();

    EXPECT_EQ(settings(), withoutNode);
    EXPECT_EQ(office.isSocketConfigured(), 0);
}

TEST_F(OfficeSettings, TheInstallationIsFoundThroughTheProgramOnTheSearchPath)
{
    const QString program = m_folder.filePath("office/program/soffice");
    QDir(m_folder.path()).mkpath("office/program");
    QDir(m_folder.path()).mkpath("bin");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(program, m_folder.filePath("bin/soffice")));
    // The checks that can end the test come before this point, so PATH is put back whatever the
    // search returns.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_folder.filePath("bin")));

    const QString found = KXOpenOffice::getInstallPath();
    qputenv("PATH", "/nonexistent");
    const QString none = KXOpenOffice::getInstallPath();
    qputenv("PATH", path);

    // The search meets the link bin/soffice, which leads to office/program/soffice; the result is
    // the folder above program. The canonical form is compared because the temporary folder may
    // itself lie behind a link.
    EXPECT_EQ(found, QFileInfo(m_folder.filePath("office")).canonicalFilePath());
    EXPECT_EQ(none, QString());
}

} // namespace

#include "OfficeDesktopTest.h"

#include "documents/DocManager.h"
#include "platform/DiagButtons.h"
#include "support/OfficePrinter.h"

#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

const QString BookingTemplate = QStringLiteral("Vorlagen/Buchungsbestaetigung.fodt");

// The started program with the real office on a display of its own.
class OfficeThroughTheRun : public OfficeDesktopTest {
protected:
    void SetUp() override
    {
        OfficeDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(harness.start().startUpOk(), 1);
    }

    // The watch is a script that only notes that it ran.
    void recordTheWatch()
    {
        QFile script(harness.folder.filePath("watch.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$1\" >> '" + watchLog().toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        OfficeWatch::setProgram(script.fileName());
    }
    QString watchLog() const { return harness.folder.filePath("watch-ran"); }

    // A filled document left open for the user; null when the office did not come up.
    DispatchObject usersDocument() { return DocManager::getInstance().openDocument(BookingTemplate); }

    QString profile() const { return harness.folder.filePath("tmp/OfficeProfile"); }
};

// What happens to the office while the user's document is still open.
struct OfficeFate {
    const char *name;
    bool killed;
};

const OfficeFate fates[] = {{"UserClosesTheOldDocument", false}, {"OfficeKilledFromOutside", true}};

class OfficeAfterTheDocumentBar : public OfficeThroughTheRun, public ::testing::WithParamInterface<OfficeFate> {};

// The document bar releases the document manager while the program goes on: the office stays,
// and an office that has gone meanwhile is started anew at the next document.
TEST_P(OfficeAfterTheDocumentBar, TheNextDocumentAndPrintStillWork)
{
    ASSERT_NO_FATAL_FAILURE(recordTheWatch());
    const QString printed = harness.folder.filePath("gedruckt.ps");
    ASSERT_TRUE(giveOfficeAPrinter(profile(), printed));
    const DispatchObject document = usersDocument();
    if (!document)
        return missingPeer("the office did not come up on the virtual display");

    harness.registry.documentRelease()();
    if (GetParam().killed) {
        killOffices(profile());
        ASSERT_TRUE(officeEndsWithin(profile(), OfficeLimitMs));
    } else {
        ASSERT_NO_FATAL_FAILURE(closeAsTheUser(document, QStringLiteral(".uno:CloseDoc"), connectionOf(profile())));
    }
    harness.dialogs.clear();

    const DispatchObject next = DocManager::getInstance().openDocument(BookingTemplate);
    EXPECT_TRUE(next);
    DocManager::getInstance().closeDocument(next);
    DocManager::getInstance().printCustomer(BookingTemplate, 0, 1);
    EXPECT_EQ(harness.dialogs.texts(), QStringList());
    EXPECT_TRUE(printWrittenWithin(printed)) << "the print did not reach the printer";
    EXPECT_FALSE(QFile::exists(watchLog())) << "a watch ran while the program went on";
    EXPECT_FALSE(officeProcesses(profile()).isEmpty()) << "the program's office ended under it";
}

INSTANTIATE_TEST_SUITE_P(Fates, OfficeAfterTheDocumentBar, ::testing::ValuesIn(fates),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

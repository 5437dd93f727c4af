#include "OfficeDesktopTest.h"

#include "documents/DocManager.h"
#include "main/OfficeProgramRun.h"
#include "main/ProgramEnd.h"
#include "platform/DiagButtons.h"
#include "support/OfficePrinter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString BookingTemplate = QStringLiteral("Vorlagen/Buchungsbestaetigung.fodt");

// The test's program and another run of the program, a process of its own, in one program folder,
// with the real office and its watch on a display of their own. Whichever profile a run's office
// gets, it prints into one file.
class OfficeBesideAnotherRun : public OfficeDesktopTest {
protected:
    void SetUp() override
    {
        OfficeDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OfficeWatch::setProgram(QStringLiteral(BRELVO_OFFICE_WATCH));
        for (int number : {1, 2})
            ASSERT_TRUE(giveOfficeAPrinter(profile(number), printed()));
    }

    std::unique_ptr<OfficeProgramRun> otherRun()
    {
        return std::make_unique<OfficeProgramRun>(QStringLiteral(BRELVO_OFFICE_PROGRAM_RUN), harness.folder.path(),
                                                  m_display.name());
    }

    // The profiles the runs' offices take: the first free of "OfficeProfile", "OfficeProfile2".
    QString profile(int number) const
    {
        return harness.folder.filePath("tmp/OfficeProfile") + (number == 1 ? QString() : QString::number(number));
    }
    QString printed() const { return harness.folder.filePath("gedruckt.ps"); }

    // The test's program makes a document and prints one, as the user goes on working.
    void expectDocumentsAndPrintsWork()
    {
        harness.dialogs.clear();
        QFile::remove(printed());
        const DispatchObject next = DocManager::getInstance().openDocument(BookingTemplate);
        EXPECT_TRUE(next);
        DocManager::getInstance().closeDocument(next);
        DocManager::getInstance().printCustomer(BookingTemplate, 0, 1);
        EXPECT_EQ(harness.dialogs.texts(), QStringList());
        EXPECT_TRUE(printWrittenWithin(printed())) << "the print did not reach the printer";
    }
};

// Whether an office listening at the connection still runs with a profile below the folder.
bool officeListens(const QString &folder, const QString &connection)
{
    const QByteArray pipe = connection.toUtf8() + ';';
    const QList<QByteArray> commandLines = officeProcesses(folder).values();
    return std::any_of(commandLines.cbegin(), commandLines.cend(),
                       [&pipe](const QByteArray &commandLine) { return commandLine.contains(pipe); });
}

// Where an office that runs with a profile below the folder listens, other than the one at the
// connection given; empty when there is none.
QString officeConnection(const QString &folder, const QString &besides = {})
{
    for (const QByteArray &commandLine : officeProcesses(folder)) {
        const qsizetype start = commandLine.indexOf("pipe,name=");
        const QString listening =
            start < 0 ? QString() : QString::fromUtf8(commandLine.mid(start, commandLine.indexOf(';', start) - start));
        if (!listening.isEmpty() && listening != besides)
            return listening;
    }
    return {};
}

bool listeningOfficeEndsWithin(const QString &folder, const QString &connection, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (officeListens(folder, connection) && !deadline.hasExpired())
        QThread::msleep(200);
    return !officeListens(folder, connection);
}

// An earlier run left the user's document open in its office under the watch and has ended. The
// program started now leaves that office to the user and the watch; once the user has closed the
// old document, the watch ends the old office, and the program's documents and prints go on.
TEST_F(OfficeBesideAnotherRun, AProgramStartedBesideAnEarlierRunsWatchedOfficeKeepsItsDocuments)
{
    {
        const auto earlier = otherRun();
        ASSERT_EQ(earlier->started(), "started");
        const QString opened = earlier->ask("open");
        if (opened.isEmpty())
            return missingPeer("the office did not come up on the virtual display");
        ASSERT_EQ(opened, "ok");
        ASSERT_EQ(earlier->ask("end"), "ended");
        ASSERT_TRUE(earlier->ended());
    }
    const QString tmp = harness.folder.filePath("tmp");
    const QString watchedOffice = officeConnection(tmp);
    ASSERT_FALSE(watchedOffice.isEmpty()) << "the office ended under the user's document";

    ASSERT_EQ(harness.start().startUpOk(), 1);
    const DispatchObject first = DocManager::getInstance().openDocument(BookingTemplate);
    ASSERT_TRUE(first) << harness.dialogs.texts().join('\n').toStdString();
    DocManager::getInstance().closeDocument(first);
    const QString ownOffice = officeConnection(tmp, watchedOffice);
    EXPECT_FALSE(ownOffice.isEmpty()) << "the program took the earlier run's office";

    const QList<DispatchObject> usersDocuments = documentsOf(watchedOffice);
    ASSERT_EQ(usersDocuments.size(), 1);
    ASSERT_NO_FATAL_FAILURE(closeAsTheUser(usersDocuments.first(), QStringLiteral(".uno:CloseDoc"), watchedOffice));
    ASSERT_TRUE(listeningOfficeEndsWithin(tmp, watchedOffice, OfficeLimitMs))
        << "the watch did not end the earlier run's office";

    expectDocumentsAndPrintsWork();
    EXPECT_TRUE(officeListens(tmp, ownOffice)) << "the program's office ended under it";
}

// Which of two copies of the program in one folder ends first.
struct FirstEnd {
    const char *name;
    bool otherCopy;
};

const FirstEnd firstEnds[] = {{"TheOtherCopyEnds", true}, {"ThisCopyEnds", false}};

class TwoCopiesInOneFolder : public OfficeBesideAnotherRun, public ::testing::WithParamInterface<FirstEnd> {};

// Each copy has an office of its own; the end of either ends its own office only, and the copy
// that goes on still makes and prints its documents.
TEST_P(TwoCopiesInOneFolder, NeverEndEachOthersOffice)
{
    const auto other = otherRun();
    ASSERT_EQ(other->started(), "started");
    const QString made = other->ask("document");
    if (made.isEmpty())
        return missingPeer("the office did not come up on the virtual display");
    ASSERT_EQ(made, "ok");
    const QString tmp = harness.folder.filePath("tmp");
    const QString othersOffice = officeConnection(tmp);
    ASSERT_FALSE(othersOffice.isEmpty());

    ASSERT_EQ(harness.start().startUpOk(), 1);
    const DispatchObject own = DocManager::getInstance().openDocument(BookingTemplate);
    ASSERT_TRUE(own) << harness.dialogs.texts().join('\n').toStdString();
    DocManager::getInstance().closeDocument(own);
    const QString ownOffice = officeConnection(tmp, othersOffice);
    EXPECT_FALSE(ownOffice.isEmpty()) << "the copies share one office";

    if (GetParam().otherCopy) {
        ASSERT_EQ(other->ask("end"), "ended");
        ASSERT_TRUE(other->ended());
        EXPECT_TRUE(listeningOfficeEndsWithin(tmp, othersOffice, OfficeLimitMs))
            << "the ended copy's office outlived it";
        expectDocumentsAndPrintsWork();
        EXPECT_TRUE(officeListens(tmp, ownOffice)) << "the other copy's end ended this copy's office";
    } else {
        harness.dialogs.scriptResult(DiagButtons::Ja);
        harness.mainForm->Beenden1Click();
        ASSERT_TRUE(ModalRunner::endRequested());
        // As the program does once its event loop has returned.
        runProgramEnd();
        EXPECT_TRUE(listeningOfficeEndsWithin(tmp, ownOffice, OfficeLimitMs)) << "the ended copy's office outlived it";
        QFile::remove(printed());
        EXPECT_EQ(other->ask("document"), "ok");
        EXPECT_EQ(other->ask("print"), "ok");
        EXPECT_TRUE(printWrittenWithin(printed())) << "the other copy's print did not reach the printer";
        EXPECT_TRUE(officeListens(tmp, othersOffice)) << "this copy's end ended the other copy's office";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, TwoCopiesInOneFolder, ::testing::ValuesIn(firstEnds),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

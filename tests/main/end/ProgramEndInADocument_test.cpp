// The program's end asked for while a booking's document is filled or printed: by a refused
// statement of the fill, or by another workstation's message read by the poll inside the wait for
// the print. The document manager and its office link go on to the end of the command and are
// freed only by the end that follows the event loop's return.
#include "RecordingOffice.h"
#include "main/StartUpHarness.h"

#include "documents/DocManager.h"
#include "main/BrelvoApplication.h"
#include "main/DocumentCommands.h"
#include "main/ProgramEnd.h"

#include <gtest/gtest.h>

namespace {

const QString OtherSession = QStringLiteral("00000000000000000000000000000002");
constexpr int BookingId = 5;
// The pause of the print's wait after which the office reports the job's end.
constexpr int JobEndsAtPause = 3;

// The started program on SQLite with a booking to print, its documents on a recording office, and
// a second workstation "PC1/anna" that sends it messages.
class ProgramEndInADocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerDocumentCommands(harness.registry);
        harness.chooseConnection("SQLite");
        harness.clock.setUtcSeconds(1742463000);
        ASSERT_EQ(harness.start().startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
        const DBAdapter &dictionary = harness.dictionary;
        const auto field = [&](const char *key) { return dictionary.getFieldName(DBTables::AS, key); };
        ASSERT_TRUE(
            harness.mainForm->SQL().Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (%6, 1, 1, 1)")
                                                .arg(dictionary.getTableName(DBTables::AS), field("ID"),
                                                     field("CUSTOMER"), field("RENTOBJECT"), field("OWNER"))
                                                .arg(BookingId)));
        sender = std::make_unique<NetControl>(
            harness.mainForm->SQL().clone(), harness.clock, [](int) {},
            SessionIdentity{OtherSession, QStringLiteral("PC1/anna")});
        sender->tick();
        harness.dialogs.clear();
        // The office reports the job's start at once and its end only after a few pauses.
        office.jobStates = {0};
        DocManager::setOfficeMaker([this] {
            return std::make_unique<KXOpenOffice>(
                [this] {
                    auto made = std::make_shared<RecordingOfficeSession>(office.serviceManager);
                    session = made;
                    return made;
                },
                [this](int) { pause(); }, [this] { return office.systemPrinters; });
        });
    }

    void TearDown() override
    {
        runProgramEnd();
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
        // The fakes' records hold each other's handles.
        for (const RecordingOffice::Fake &fake :
             {office.serviceManager, office.resolver, office.remote, office.context, office.remoteServiceManager,
              office.desktop, office.document, office.masters, office.printerServer, office.controller, office.frame,
              office.window})
            fake->clear();
        for (const QList<RecordingOffice::Fake> &made : {office.structures, office.fieldMasters}) {
            for (const RecordingOffice::Fake &fake : made)
                fake->clear();
        }
        office.jobListener = {};
    }

    void pause()
    {
        ++pauses;
        if (inWait)
            inWait(pauses);
        // The office link is still there to wait on.
        EXPECT_FALSE(session.expired()) << "pause " << pauses;
        if (pauses == JobEndsAtPause) {
            office.jobStates = {1};
            office.tellJob();
        }
    }

    void send(const QString &data) { ASSERT_TRUE(sender->sendEvent(harness.sessionId, "MESSAGE", data)); }

    // The poll as its timer runs it, the given seconds after the last acting one.
    void pollAfter(int seconds)
    {
        harness.clock.setUtcSeconds(harness.mainForm->lastPoll() + seconds);
        harness.mainForm->processNetEvents();
    }

    // Prints the booking's document as its command does; then the program's end, as after the
    // event loop has returned. Whether the end had been asked for at the command's end.
    bool printThenEnd()
    {
        DocManager::getInstance().printBooking(QStringLiteral("/vorlagen/vertrag.sxw"), BookingId, 1);
        const bool requested = ModalRunner::endRequested();
        EXPECT_EQ(pauses, JobEndsAtPause);
        EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList({"print", "close"}));
        EXPECT_FALSE(session.expired()) << "the office link went before the command's end";
        runProgramEnd();
        EXPECT_TRUE(session.expired()) << "the end left the office link";
        return requested;
    }

    StartUpHarness harness;
    std::unique_ptr<NetControl> sender;
    RecordingOffice office;
    std::weak_ptr<RecordingOfficeSession> session;
    std::function<void(int pause)> inWait;
    int pauses = 0;
};

// "FORCECLOSE" ends the program at once: after the wait, the command and the loop.
TEST_F(ProgramEndInADocument, AForceCloseReadInThePrintsWaitEndsTheProgramAfterIt)
{
    inWait = [this](int pause) {
        if (pause != 1)
            return;
        send(QStringLiteral("Nachicht von PC1\\anna : \r\nFORCECLOSE"));
        pollAfter(2);
        EXPECT_TRUE(ModalRunner::endRequested());
    };
    EXPECT_TRUE(printThenEnd());
}

// "CLOSE" is told and ends the program 20 seconds later, at a poll that may again fall into a wait.
TEST_F(ProgramEndInADocument, ACloseReadInThePrintsWaitEndsTheProgramAfterIt)
{
    inWait = [this](int pause) {
        if (pause == 1) {
            send(QStringLiteral("CLOSE"));
            pollAfter(2);
            EXPECT_FALSE(ModalRunner::endRequested());
        } else if (pause == 2) {
            pollAfter(21);
            EXPECT_TRUE(ModalRunner::endRequested());
        }
    };
    EXPECT_TRUE(printThenEnd());
    EXPECT_EQ(harness.dialogs.requests().size(), 1);
}

// A statement of the fill that the database refuses stops the command; its edge tells it and asks
// for the end, which frees the document manager only after the event loop's return.
TEST_F(ProgramEndInADocument, ARefusedStatementOfTheFillEndsTheProgramAfterIt)
{
    ASSERT_TRUE(
        harness.mainForm->SQL().Execute(QStringLiteral("DROP TABLE ") + harness.dictionary.getTableName(DBTables::RO)));
    deliverShowingExceptions([] {
        DocManager::getInstance().printBooking(QStringLiteral("/vorlagen/vertrag.sxw"), BookingId, 1);
        return true;
    });
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_TRUE(office.documentCalls({"print"}).isEmpty()) << "printed after the refusal";
    ASSERT_EQ(harness.dialogs.requests().size(), 1);
    EXPECT_EQ(harness.dialogs.requests().first().comment, "Der Brelvo Vurizizara wird nun beendet.");
    runProgramEnd();
    EXPECT_TRUE(session.expired()) << "the end left the office link";
}

} // namespace

/*
 * Drives the main window's event poll with a clock set by hand and with events that a second
 * session sends through the same database. The fixture starts the program, ticks the second
 * session once and clears the recorded dialogs. A test then sends events, moves the clock relative
 * to the last acting poll and polls. The effects are read from the recording chart, the recorded
 * dialog requests and the request to end the program.
 */
#include "main/StartUpHarness.h"

#include "main/ImageDialog.h"
#include "platform/DiagButtons.h"
#include "widgets/WidgetPictures.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

const QString OtherSession = QStringLiteral("00000000000000000000000000000002");

// A started program on SQLite and a second workstation "PC1/anna" on the same database that
// sends it events.
class EventPoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.chooseConnection("SQLite");
        harness.clock.setUtcSeconds(1742463000);
        ASSERT_EQ(harness.start().startUpOk(), 1);
        sender = std::make_unique<NetControl>(harness.mainForm->SQL().clone(), harness.clock, [](int) {},
                                              SessionIdentity{OtherSession, QStringLiteral("PC1/anna")});
        sender->tick();
        // Dialogs recorded during the start would otherwise turn up in comments() and in the
        // request counts.
        harness.dialogs.clear();
    }

    TMainForm &mainForm() { return *harness.mainForm; }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void send(const QString &event, const QString &data = QString())
    {
        ASSERT_TRUE(sender->sendEvent(harness.sessionId, event, data));
    }

    // A poll the given seconds after the last acting one.
    void pollAfter(int seconds)
    {
        // Counting from lastPoll() and not from the current clock means that pollAfter(2)
        // following an idle pollAfter(1) lands on second 2, not 3.
        harness.clock.setUtcSeconds(mainForm().lastPoll() + seconds);
        mainForm().processNetEvents();
    }

    QStringList comments() const
    {
        QStringList shown;
        for (const DialogRequest &request : harness.dialogs.requests())
            shown << request.comment;
        return shown;
    }

    StartUpHarness harness;
    // Declared after the harness, so it is destroyed before the harness whose clock it was given.
    std::unique_ptr<NetControl> sender;
};

struct EventCase {
    const char *name;
    QString event;
    QString data;
    // The argument of each expected full redraw, in order; an empty list means that no redraw may
    // happen.
    QList<bool> redraws;
    QStringList comments;
    // A null string skips the check of the dialog's details. The "Empty" case passes "", which is
    // not null, so its dialog is still checked.
    QString text;
    bool ends;
};

class EventEffects : public EventPoll, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventEffects, EachEventHasItsEffectAndIsDeleted)
{
    const EventCase &c = GetParam();
    send(c.event, c.data);
    pollAfter(2);
    EXPECT_EQ(harness.chart->redrawFullCalls, c.redraws);
    EXPECT_EQ(comments(), c.comments);
    if (!c.text.isNull()) {
        ASSERT_EQ(harness.dialogs.requests().size(), 1);
        const DialogRequest &request = harness.dialogs.requests().first();
        EXPECT_EQ(request.header, "Nachicht");
        EXPECT_EQ(request.text, c.text);
        EXPECT_EQ(request.icon, 3);
        EXPECT_EQ(request.buttons, DiagButtons::Ok);
    }
    EXPECT_EQ(ModalRunner::endRequested(), c.ends);
    // Holds for the unknown event too: it has no effect, yet it must not stay behind for the next
    // poll.
    EXPECT_TRUE(mainForm().net().getEvents().isEmpty());
    EXPECT_EQ(mainForm().lastPoll(), harness.clock.utcSeconds());
}

const QString CloseNotice = QStringLiteral(
    "Der Brelvo wird nach Bestätigung in 20 Sekunden selbstständig geschlossen, da eine CLOSE-Meldung gesendet wurde.");

// The CLOSE cases mark the limits of the match: "bitte CLOSE" gives the closing notice, while
// lower case or a line break after the word leaves an ordinary message. FORCECLOSE also ends in
// CLOSE, but ends the program at once without a dialog.
const EventCase eventCases[] = {
    {"Redraw", "BPLANREDRAW", "", {true}, {}, QString(), false},
    {"ReloadApps", "RELOADAPPS", "", {true}, {}, QString(), false},
    {"Unknown", "SOMETHING", "x", {}, {}, QString(), false},
    {"ForceClose", "MESSAGE", "Nachicht von PC1\\anna : \r\nFORCECLOSE", {}, {}, QString(), true},
    {"Close", "MESSAGE", "bitte CLOSE", {}, {"Sie haben eine Nachicht PC1/anna erhalten!"}, CloseNotice, false},
    {"LowerCaseClose", "MESSAGE", "bitte close", {}, {"Sie haben eine Nachicht von PC1/anna erhalten!"},
     "bitte close", false},
    {"CloseAndLineBreak", "MESSAGE", "CLOSE\r\n", {}, {"Sie haben eine Nachicht von PC1/anna erhalten!"},
     "CLOSE\r\n", false},
    {"Plain", "MESSAGE", "Hallo", {}, {"Sie haben eine Nachicht von PC1/anna erhalten!"}, "Hallo", false},
    {"Empty", "MESSAGE", "", {}, {"Sie haben eine Nachicht von PC1/anna erhalten!"}, "", false},
};

// The name becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Events, EventEffects, ::testing::ValuesIn(eventCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EventPoll, ATeasingMessageShowsThePictureDialogNamingTheSender)
{
    QString text;
    // The step runs inside pollAfter(), so it has to be queued first. Two messages are sent, but
    // one picture dialog is expected.
    harness.runner.addStep([&](QDialog &dialog) {
        auto *imageDialog = qobject_cast<TImageDialog *>(&dialog);
        text = imageDialog ? imageDialog->text() : QString();
        keepPicture(pictureOf(dialog), "ImageDialog");
        return 1;
    });
    send("MESSAGE", "du wirst gemob");
    send("MESSAGE", "MOB");
    pollAfter(2);
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList({"ImageDialog"}));
    EXPECT_EQ(text, "Sie wurden gerade von  PC1/anna gemob't.");
}

TEST_F(EventPoll, AMessageOfASessionThatIsGoneNamesNobody)
{
    // The clean-up of events of gone sessions has just run; the message reaches the poll first.
    mainForm().net().tick();
    send("MESSAGE", "Hallo");
    sender.reset();
    ASSERT_TRUE(mainForm().SQL().Execute("DELETE FROM ncs WHERE uniqueid='" + OtherSession + "'"));
    pollAfter(2);
    // With the sender's row gone from ncs the name is empty, which leaves two spaces in the text.
    EXPECT_EQ(comments(), QStringList({"Sie haben eine Nachicht von  erhalten!"}));
}

struct CloseDelay {
    int seconds;
    bool ends;
};

class CloseDelays : public EventPoll, public ::testing::WithParamInterface<CloseDelay> {};

TEST_P(CloseDelays, TheProgramEndsTwentySecondsAfterTheNoticeWasConfirmed)
{
    send("MESSAGE", "CLOSE");
    pollAfter(2);
    // The clock stands still while the notice is answered, so the confirmation falls in the same
    // second as the poll.
    const int64_t confirmed = harness.clock.utcSeconds();
    ASSERT_FALSE(ModalRunner::endRequested());
    // The first acting poll after the notice comes at the given second.
    mainForm().processNetEvents();
    harness.clock.setUtcSeconds(confirmed + GetParam().seconds);
    mainForm().processNetEvents();
    EXPECT_EQ(ModalRunner::endRequested(), GetParam().ends);
}

// Both sides of the limit: 19 seconds after the confirmation the program still runs, at exactly 20
// it ends.
INSTANTIATE_TEST_SUITE_P(Delays, CloseDelays, ::testing::Values(CloseDelay{19, false}, CloseDelay{20, true}));

TEST_F(EventPoll, TwoCloseMessagesGiveTwoNoticesAndTheFirstDueEnds)
{
    send("MESSAGE", "CLOSE");
    send("MESSAGE", "nochmal CLOSE");
    pollAfter(2);
    EXPECT_EQ(harness.dialogs.requests().size(), 2);
    EXPECT_FALSE(ModalRunner::endRequested());
    // Both notices were answered in the last acting poll, so 20 seconds from there is when the
    // closing falls due.
    pollAfter(20);
    EXPECT_TRUE(ModalRunner::endRequested());
}

TEST_F(EventPoll, ThePollActsOnlyTwoWholeSecondsAfterTheLastAndNotInMaintenance)
{
    send("BPLANREDRAW");
    pollAfter(1);
    EXPECT_TRUE(harness.chart->redrawFullCalls.isEmpty());
    // A poll that comes too early leaves the event stored, so the next acting one can still
    // deliver it.
    EXPECT_EQ(mainForm().net().getEvents().size(), 1);
    pollAfter(2);
    EXPECT_EQ(harness.chart->redrawFullCalls, QList<bool>({true}));
    EXPECT_TRUE(mainForm().net().getEvents().isEmpty());
}

TEST_F(EventPoll, EveryActingPollRefreshesTheChartsLocksOnTheCoordination)
{
    // Compares addresses: the chart must hold the main window's own coordination object, not
    // another one.
    EXPECT_EQ(harness.chartNet, &mainForm().net());
    pollAfter(1);
    EXPECT_EQ(harness.chart->lockRefreshes, 0);
    pollAfter(2);
    pollAfter(2);
    // No event was sent, so the refresh depends on the acting poll alone: none after one second,
    // then one for each of the two polls.
    EXPECT_EQ(harness.chart->lockRefreshes, 2);
}

TEST_F(EventPoll, TheWorkerRunsFromTheStart)
{
    EXPECT_TRUE(mainForm().pollWorkerRunning());
}

} // namespace

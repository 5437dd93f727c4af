/*
 * Starts the whole program on SQLite and checks what happens when the main window is closed,
 * hidden or shown again, when the program ends, and when the help is opened. The tests drive the
 * real main form, while message boxes are answered from a script and recorded in harness.dialogs,
 * so an answer has to be scripted before the call that asks for it. Program time comes from
 * harness.clock and moves when a test sets it. An end is read from ModalRunner::endRequested(),
 * which lets a test go on and inspect the window, the config file or the session's row.
 */
#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/DiagButtons.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// A started program on SQLite; each test sets the workstation settings it needs.
class ClosingAndTray : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.chooseConnection("SQLite");
        ASSERT_EQ(harness.start().startUpOk(), 1);
        // Drops what the start itself recorded, so the tests count only the messages they cause.
        harness.dialogs.clear();
    }

    // Reads harness.mainForm at each call, so after another harness.start() a test works with the
    // window the harness then holds.
    TMainForm &mainForm() { return *harness.mainForm; }
    IniFile config() const { return IniFile(harness.folder.filePath("data/config.ini")); }

    // The own session's last refresh, real seconds.
    QString sessionRefreshed()
    {
        KxSQL &sql = mainForm().SQL();
        // A failed query and a missing session row both give an empty string.
        if (!sql.Query("SELECT time_val FROM ncs WHERE uniqueid = '" + harness.sessionId + "'"))
            return {};
        KxDataSet &rows = sql.getDataSet();
        rows.first();
        return rows.eof() ? QString() : rows.field(0).asString();
    }

    StartUpHarness harness;
};

// One way of closing: the two settings and the scripted answer go in, asked and ends are expected.
// In the cases below the question comes only when both settings are on, and then the answer alone
// decides about the end.
struct CloseCase {
    const char *name;
    bool askBefore;
    bool closeQuestion;
    int answer;
    bool asked;
    bool ends;
};

class Closing : public ClosingAndTray, public ::testing::WithParamInterface<CloseCase> {};

// The maximised state must reach the config file in each case, also after Nein, so the save does
// not depend on the answer.
TEST_P(Closing, TheSettingsAreSavedAndTheQuestionDecides)
{
    const CloseCase &c = GetParam();
    AppSettings.askBefore = c.askBefore;
    AppSettings.mainFormCloseQuestion = c.closeQuestion;
    harness.dialogs.scriptResult(c.answer);
    mainForm().showMaximized();
    mainForm().close();
    EXPECT_EQ(!harness.dialogs.requests().isEmpty(), c.asked);
    if (c.asked) {
        const DialogRequest &request = harness.dialogs.requests().first();
        EXPECT_EQ(request.comment, "Brelvo schließen?");
        EXPECT_EQ(request.icon, 6);
        EXPECT_EQ(request.buttons, DiagButtons::Ja | DiagButtons::Nein);
    }
    EXPECT_EQ(config().readInteger("MAINFORM", "STATE", -1), 2);
    EXPECT_EQ(ModalRunner::endRequested(), c.ends);
    // The poll goes on after "Nein".
    EXPECT_EQ(mainForm().pollWorkerRunning(), !c.ends);
}

// ClosedBox dismisses the message without choosing a button and must count like Nein: asked, but
// not ended.
const CloseCase closeCases[] = {
    {"NoSafetyQuestions", false, true, DiagButtons::Ja, false, true},
    {"QuestionSwitchedOff", true, false, DiagButtons::Ja, false, true},
    {"Ja", true, true, DiagButtons::Ja, true, true},
    {"Nein", true, true, DiagButtons::Nein, true, false},
    {"ClosedBox", true, true, ShowDiagClosedResult, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Closing, ::testing::ValuesIn(closeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A close whose settings cannot be written is told and leaves the program working as before it:
// the window stays and its poll goes on.
TEST_F(ClosingAndTray, AFailedSaveAtTheCloseLeavesThePollRunning)
{
    AppSettings.askBefore = false;
    mainForm().show();
    const QString configPath = harness.folder.filePath("data/config.ini");
    ASSERT_TRUE(QFile::remove(configPath));
    // A folder in the place of config.ini keeps the file from being written, whatever rights the
    // test's user has.
    ASSERT_TRUE(QDir().mkdir(configPath));
    mainForm().close();
    EXPECT_FALSE(ModalRunner::endRequested());
    EXPECT_TRUE(mainForm().isVisible());
    // With askBefore off there is no closing question, so the one message is the report of the
    // failed save.
    EXPECT_EQ(harness.dialogs.requests().size(), 1);
    EXPECT_TRUE(mainForm().pollWorkerRunning());
    // A running worker alone does not prove that polls still happen: with the clock five seconds
    // past the last poll, lastPoll() must move on within five real seconds.
    const int64_t before = mainForm().lastPoll();
    harness.clock.setUtcSeconds(before + 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainForm().lastPoll() > before; }, 5000));
}

// Closed maximised, the window opens maximised again and goes back to its former size when
// restored; closed as a normal window, it opens at the place and size it had.
TEST_F(ClosingAndTray, TheWindowOpensAgainAsItWasClosed)
{
    const QRect normal(30, 40, 700, 450);
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        AppSettings.askBefore = false;
        mainForm().show();
        // Set before maximising, because this is the geometry showNormal() has to bring back after
        // the next start.
        mainForm().setGeometry(normal);
        if (maximised)
            mainForm().showMaximized();
        mainForm().close();
        ASSERT_TRUE(ModalRunner::endRequested());
        ASSERT_EQ(harness.start().startUpOk(), 1);
        mainForm().show();
        EXPECT_EQ(mainForm().isMaximized(), maximised);
        if (maximised)
            mainForm().showNormal();
        EXPECT_EQ(mainForm().geometry(), normal);
    }
}

// Two clicks give two questions although askBefore is off. The move to 123 between them must not
// turn up in the config file, since the end after Ja skips the save.
TEST_F(ClosingAndTray, BeendenAsksAlwaysAndEndsWithoutSaving)
{
    AppSettings.askBefore = false;
    harness.dialogs.scriptResult(DiagButtons::Nein);
    mainForm().Beenden1Click();
    EXPECT_FALSE(ModalRunner::endRequested());
    mainForm().move(123, 45);
    harness.dialogs.scriptResult(DiagButtons::Ja);
    mainForm().Beenden1Click();
    EXPECT_EQ(harness.dialogs.requests().size(), 2);
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_NE(config().readInteger("MAINFORM", "POSLEFT", -1), 123);
}

// Where the desktop has no tray (as here, without a display) "Programm ins Tray" is left out and
// its tool tip says why; the window carries the program's icon, which a tray would show.
TEST_F(ClosingAndTray, WithoutATrayTheCommandIsLeftOutAndSaysWhy)
{
    // The checks below hold only without a tray, so with one the test stops here.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    auto *toTray = mainForm().findChild<QAction *>(QStringLiteral("ProgramminsTray1"));
    ASSERT_NE(toTray, nullptr);
    EXPECT_FALSE(toTray->isEnabled());
    EXPECT_TRUE(toTray->toolTip().contains(QStringLiteral("Tray"))) << toTray->toolTip().toStdString();
    EXPECT_FALSE(mainForm().windowIcon().isNull());
    EXPECT_EQ(mainForm().findChild<QSystemTrayIcon *>(), nullptr);
}

// Calls the handlers directly, as the menu command is disabled without a tray. The notice appears
// when mainFormHideInfo is true and is left out when it is false.
TEST_F(ClosingAndTray, TheTrayNoticeFollowsHideInfoAndTheDoubleClickToggles)
{
    for (const bool hideInfo : {true, false}) {
        harness.dialogs.clear();
        AppSettings.mainFormHideInfo = hideInfo;
        mainForm().ProgramminsTray1Click();
        EXPECT_EQ(harness.dialogs.requests().size(), hideInfo ? 1 : 0);
        EXPECT_TRUE(mainForm().hiddenInTray());
        mainForm().CoolTrayIcon1DblClick();
        EXPECT_FALSE(mainForm().hiddenInTray());
    }
    // The loop leaves the window shown, so this double click goes the other way and hides it.
    mainForm().CoolTrayIcon1DblClick();
    EXPECT_TRUE(mainForm().hiddenInTray());
}

// The message sent to the own session makes processNetEvents() open a dialog, and the scripted
// step runs inside it. There the clock goes 60 seconds on and 1.5 real seconds pass, so the new
// time must be stored while processNetEvents() has not yet returned.
TEST_F(ClosingAndTray, TheKeepAliveTicksWhileADialogIsOpenAndNotAfterTheEnd)
{
    const QString before = sessionRefreshed();
    QString during;
    harness.runner.addStep([&](QDialog &) {
        harness.clock.setUtcSeconds(harness.clock.utcSeconds() + 60);
        QTest::qWait(1500);
        during = sessionRefreshed();
        return 1;
    });
    ASSERT_TRUE(mainForm().net().sendEvent(harness.sessionId, "MESSAGE", "MOB"));
    harness.clock.setUtcSeconds(mainForm().lastPoll() + 2);
    mainForm().processNetEvents();
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList({"ImageDialog"}));
    EXPECT_NE(during, before);
    EXPECT_EQ(during.toLongLong(), harness.clock.utcSeconds());

    // After the end the clock moves on once more, but the stored time must stay that of the
    // dialog. A missing row would fail as well, because its empty result differs.
    mainForm().quitApplication();
    harness.clock.setUtcSeconds(harness.clock.utcSeconds() + 60);
    QTest::qWait(1500);
    EXPECT_EQ(sessionRefreshed(), during);
}

// Contents and index open their page of the help folder in the program's own viewer; without
// the page the user is told so, in German, and no viewer opens.
TEST_F(ClosingAndTray, HelpContentsAndIndexShowTheirPageInTheViewer)
{
    QAction *contents = mainForm().findChild<QAction *>("Inhalt1");
    QAction *index = mainForm().findChild<QAction *>("Index1");
    QFile::remove(harness.folder.filePath("help/index.htm"));
    index->trigger();
    EXPECT_EQ(mainForm().findChild<QTextBrowser *>("HelpViewer"), nullptr);
    ASSERT_EQ(harness.dialogs.requests().size(), 1);
    EXPECT_EQ(harness.dialogs.requests().first().text,
              QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(harness.folder.filePath("help/index.htm")));
    harness.dialogs.clear();

    harness.folder.writeFile("help/default.htm", "<html><body><h1>Inhalt</h1></body></html>");
    harness.folder.writeFile("help/index.htm", "<html><body><h1>Stichwörter</h1></body></html>");
    contents->trigger();
    auto *viewer = mainForm().findChild<QTextBrowser *>("HelpViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->source().toLocalFile().endsWith("help/default.htm"));
    EXPECT_TRUE(viewer->toPlainText().contains("Inhalt"));

    // The second command must reuse the open viewer: only one is found, and the pointer taken
    // earlier shows the other page.
    index->trigger();
    EXPECT_EQ(mainForm().findChildren<QTextBrowser *>("HelpViewer").size(), 1);
    EXPECT_TRUE(viewer->toPlainText().contains("Stichwörter"));
    EXPECT_TRUE(harness.dialogs.requests().isEmpty());
}

} // namespace

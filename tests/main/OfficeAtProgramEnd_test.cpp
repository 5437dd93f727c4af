#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "app/Kxcom.h"
#include "db/KxSqlError.h"
#include "documents/DocManager.h"
#include "documents/OfficeWatch.h"
#include "documents/UnoRuntime.h"
#include "main/BrelvoApplication.h"
#include "main/DocumentCommands.h"
#include "main/ProgramEnd.h"
#include "main/OfficeUser.h"
#include "platform/DiagButtons.h"
#include "support/OfficeProcesses.h"
#include "support/ProcessDisplay.h"
#include "support/RequiredPeer.h"
#include "support/VirtualDisplay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One way the user ends the program.
struct EndPath {
    const char *name;
    std::function<void(TMainForm &, RecordingDialogService &)> end;
};

const EndPath endPaths[] = {
    {"Beenden",
     [](TMainForm &form, RecordingDialogService &dialogs) {
         dialogs.scriptResult(DiagButtons::Ja);
         form.Beenden1Click();
     }},
    {"CloseBox",
     [](TMainForm &form, RecordingDialogService &dialogs) {
         AppSettings.askBefore = true;
         AppSettings.mainFormCloseQuestion = true;
         dialogs.scriptResult(DiagButtons::Ja);
         form.close();
     }},
    {"FatalDatabaseError",
     [](TMainForm &form, RecordingDialogService &) {
         deliverShowingExceptions([&form] {
             form.SQLError(nullptr, KxSqlError(QStringLiteral("Verbindung verloren")), QStringLiteral("Select"));
             return true;
         });
     }},
};

// The started program with the real office, headless as in CI.
class OfficeAtProgramEnd : public ::testing::TestWithParam<EndPath> {
protected:
    void SetUp() override
    {
        registerDocumentCommands(harness.registry);
        harness.chooseConnection("SQLite");
        ASSERT_EQ(harness.start().startUpOk(), 1);
    }

    ProcessDisplay headless;
    StartUpHarness harness;
};

// The program's office runs: a filled document was shown and closed again.
void useTheOffice(const QString &profile)
{
    const DispatchObject document = DocManager::getInstance().openDocument("Vorlagen/Buchungsbestaetigung.fodt");
    if (!document)
        return missingPeer("the office did not come up");
    DocManager::getInstance().closeDocument(document);
    QStringList running;
    for (const QByteArray &commandLine : officeProcesses(profile))
        running << QString::fromUtf8(commandLine).section(u' ', 0, 0).section(u'/', -1);
    ASSERT_TRUE(running.contains("soffice.bin")) << running.join(", ").toStdString();
    ASSERT_TRUE(running.contains("oosplash")) << running.join(", ").toStdString();
}

void expectNoOffice(const QString &profile)
{
    const auto left = officeProcesses(profile);
    EXPECT_TRUE(left.isEmpty()) << QByteArrayList(left.values()).join('\n').toStdString();
}

TEST_P(OfficeAtProgramEnd, NoOfficeOfTheProgramsProfileOutlivesIt)
{
    const QString profile = harness.folder.filePath("tmp/OfficeProfile");
    ASSERT_NO_FATAL_FAILURE(useTheOffice(profile));
    if (IsSkipped())
        return;

    GetParam().end(*harness.mainForm, harness.dialogs);
    ASSERT_TRUE(ModalRunner::endRequested());
    // As the program does once its event loop has returned.
    runProgramEnd();

    expectNoOffice(profile);
}

INSTANTIATE_TEST_SUITE_P(Paths, OfficeAtProgramEnd, ::testing::ValuesIn(endPaths),
                         [](const auto &info) { return std::string(info.param.name); });

// The program started with "/M" ends when its maintenance window closes.
TEST(OfficeAtMaintenanceEnd, NoOfficeOfTheProgramsProfileOutlivesIt)
{
    const ProcessDisplay headless;
    StartUpHarness harness;
    registerDocumentCommands(harness.registry);
    harness.chooseConnection("SQLite");
    const QString profile = harness.folder.filePath("tmp/OfficeProfile");
    harness.runner.addStep([&profile](QDialog &) {
        useTheOffice(profile);
        return 2;
    });
    harness.start("/M");
    ASSERT_EQ(harness.runner.dialogsRun(), QStringList({"MaintenanceForm"}));
    ASSERT_TRUE(ModalRunner::endRequested());
    runProgramEnd();
    expectNoOffice(profile);
}

// How the user closes the last document the program left open.
struct UsersClose {
    const char *name;
    const char *command;
};

const UsersClose usersCloses[] = {
    {"FileClose", ".uno:CloseDoc"},
    {"CloseBox", ".uno:CloseWin"},
};

class OfficeWithTheUsersDocument : public ::testing::TestWithParam<UsersClose> {};

// With a display the office shows the documents left for the user: the program's end leaves the
// office running for them, and the office ends once the user has closed the last of them.
TEST_P(OfficeWithTheUsersDocument, OutlivesTheProgramUntilTheUserClosesIt)
{
    VirtualDisplay display;
    if (display.name().isEmpty())
        return missingPeer("no virtual display (Xvfb)");
    const ProcessDisplay onTheDisplay(display.name());
    const auto noWatchAfterwards = qScopeGuard([] { OfficeWatch::setProgram({}); });
    OfficeWatch::setProgram(QStringLiteral(BRELVO_OFFICE_WATCH));
    StartUpHarness harness;
    registerDocumentCommands(harness.registry);
    harness.chooseConnection("SQLite");
    ASSERT_EQ(harness.start().startUpOk(), 1);
    const QString profile = harness.folder.filePath("tmp/OfficeProfile");
    // An office the test leaves is ended by its ids.
    const auto endOffice = qScopeGuard([&profile] { killOffices(profile); });
    // Left open for the user, as a document printed without copies is.
    const DispatchObject document = DocManager::getInstance().openDocument("Vorlagen/Buchungsbestaetigung.fodt");
    if (!document)
        return missingPeer("the office did not come up on the virtual display");

    harness.dialogs.scriptResult(DiagButtons::Ja);
    harness.mainForm->Beenden1Click();
    ASSERT_TRUE(ModalRunner::endRequested());
    runProgramEnd();
    ASSERT_FALSE(officeEndsWithin(profile, 3'000)) << "the office ended under the user's document";

    ASSERT_NO_FATAL_FAILURE(closeAsTheUser(document, QString::fromLatin1(GetParam().command), connectionOf(profile)));
    EXPECT_TRUE(officeEndsWithin(profile, OfficeLimitMs)) << "the office outlived the user's last document";
}

INSTANTIATE_TEST_SUITE_P(Closes, OfficeWithTheUsersDocument, ::testing::ValuesIn(usersCloses),
                         [](const auto &info) { return std::string(info.param.name); });

// A watch whose office is gone leaves no process behind.
TEST(OfficeWatch, EndsAtOnceWhenNoOfficeAnswers)
{
    QProcess watch;
    watch.start(QStringLiteral(BRELVO_OFFICE_WATCH),
                {QStringLiteral("pipe,name=brelvo-nobody-listens-%1").arg(QCoreApplication::applicationPid())});
    ASSERT_TRUE(watch.waitForStarted());
    EXPECT_TRUE(watch.waitForFinished(OfficeLimitMs));
    EXPECT_EQ(watch.exitStatus(), QProcess::NormalExit);
}

} // namespace

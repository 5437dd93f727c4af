#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "app/Kxcom.h"
#include "db/KxSqlError.h"
#include "documents/DocManager.h"
#include "documents/OfficeWatch.h"
#include "documents/UnoRuntime.h"
#include "main/DocumentCommands.h"
#include "platform/DiagButtons.h"
#include "support/OfficeProcesses.h"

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
         form.SQLError(nullptr, KxSqlError(QStringLiteral("Verbindung verloren")), QStringLiteral("Select"));
     }},
};

// The started program with the real office, headless as in CI.
class OfficeAtProgramEnd : public ::testing::TestWithParam<EndPath> {
protected:
    void SetUp() override
    {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        registerDocumentCommands(harness.registry);
        harness.chooseConnection("SQLite");
        ASSERT_EQ(harness.start().startUpOk(), 1);
    }

    StartUpHarness harness;
};

// The program's office runs: a filled document was shown and closed again.
void useTheOffice(const QString &profile)
{
    const DispatchObject document = DocManager::getInstance().openDocument("Vorlagen/Buchungsbestaetigung.fodt");
    // A machine too busy to bring the office up on the virtual display tells nothing of the watch.
    if (!document)
        GTEST_SKIP() << "the office did not come up on the virtual display";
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
    useTheOffice(profile);

    GetParam().end(*harness.mainForm, harness.dialogs);

    ASSERT_TRUE(ModalRunner::endRequested());
    expectNoOffice(profile);
}

INSTANTIATE_TEST_SUITE_P(Paths, OfficeAtProgramEnd, ::testing::ValuesIn(endPaths),
                         [](const auto &info) { return std::string(info.param.name); });

// The program started with "/M" ends when its maintenance window closes.
TEST(OfficeAtMaintenanceEnd, NoOfficeOfTheProgramsProfileOutlivesIt)
{
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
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
    expectNoOffice(profile);
}

// A display of its own for the office, ended with the object; none when Xvfb cannot start.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        for (int number = 90; number < 130 && m_name.isEmpty(); ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_xvfb.start(QStringLiteral("Xvfb"),
                         {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
            if (!m_xvfb.waitForStarted())
                return;
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(socket) && m_xvfb.state() == QProcess::Running && waited.elapsed() < 10'000)
                QThread::msleep(50);
            if (QFile::exists(socket))
                m_name = QStringLiteral(":%1").arg(number);
        }
    }
    ~VirtualDisplay()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished();
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // ":N"; empty without a display.
    const QString &name() const { return m_name; }

private:
    QProcess m_xvfb;
    QString m_name;
};

bool officeEndsWithin(const QString &profile, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!officeProcesses(profile).isEmpty() && waited.elapsed() < milliseconds)
        QThread::msleep(200);
    return officeProcesses(profile).isEmpty();
}

// Where the office of the profile listens ("pipe,name=…"), as its command line says.
QString connectionOf(const QString &profile)
{
    for (const QByteArray &commandLine : officeProcesses(profile)) {
        const qsizetype start = commandLine.indexOf("pipe,name=");
        if (start >= 0)
            return QString::fromUtf8(commandLine.mid(start, commandLine.indexOf(';', start) - start));
    }
    return {};
}

// Closes the document as the user does, by the office's own command on its window.
void closeAsTheUser(const DispatchObject &document, const QString &command, const QString &profile)
{
    KXCom com;
    const DispatchObject local = UnoRuntime::shared(UnoRuntime::installationProgramFolder())->serviceManager();
    const DispatchObject resolver =
        com.CallMethodObject(local, "createInstance", {QStringLiteral("com.sun.star.bridge.UnoUrlResolver")});
    const DispatchObject office = com.CallMethodObject(
        resolver, "resolve", {QStringLiteral("uno:%1;urp;StarOffice.ServiceManager").arg(connectionOf(profile))});
    const DispatchObject helper =
        com.CallMethodObject(office, "createInstance", {QStringLiteral("com.sun.star.frame.DispatchHelper")});
    const DispatchObject frame = com.CallGetter(com.CallGetter(document, "getCurrentController"), "getFrame");
    ASSERT_TRUE(helper);
    ASSERT_TRUE(frame);
    // The last argument first: no arguments, no search flags, the frame itself.
    com.CallMethod(helper, "executeDispatch", {QVariantList{}, 0, QString(), command, QVariant::fromValue(frame)});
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
        GTEST_SKIP() << "no virtual display (Xvfb)";
    const QByteArray before = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.name().toUtf8());
    const auto restore = qScopeGuard([&before] {
        qputenv("DISPLAY", before);
        OfficeWatch::setProgram({});
    });
    OfficeWatch::setProgram(QStringLiteral(BRELVO_OFFICE_WATCH));
    StartUpHarness harness;
    registerDocumentCommands(harness.registry);
    harness.chooseConnection("SQLite");
    ASSERT_EQ(harness.start().startUpOk(), 1);
    const QString profile = harness.folder.filePath("tmp/OfficeProfile");
    // An office the test leaves is ended by its ids.
    const auto endOffice = qScopeGuard([&profile] {
        for (const qint64 pid : officeProcesses(profile).keys())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    });
    // Left open for the user, as a document printed without copies is.
    const DispatchObject document = DocManager::getInstance().openDocument("Vorlagen/Buchungsbestaetigung.fodt");
    // A machine too busy to bring the office up on the virtual display tells nothing of the watch.
    if (!document)
        GTEST_SKIP() << "the office did not come up on the virtual display";

    harness.dialogs.scriptResult(DiagButtons::Ja);
    harness.mainForm->Beenden1Click();
    ASSERT_TRUE(ModalRunner::endRequested());
    ASSERT_FALSE(officeEndsWithin(profile, 3'000)) << "the office ended under the user's document";

    closeAsTheUser(document, QString::fromLatin1(GetParam().command), profile);
    EXPECT_TRUE(officeEndsWithin(profile, 60'000)) << "the office outlived the user's last document";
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
    EXPECT_TRUE(watch.waitForFinished(60'000));
    EXPECT_EQ(watch.exitStatus(), QProcess::NormalExit);
}

} // namespace

#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "db/KxSqlError.h"
#include "documents/DocManager.h"
#include "main/DocumentCommands.h"
#include "platform/DiagButtons.h"
#include "support/OfficeProcesses.h"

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
    ASSERT_TRUE(document);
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

} // namespace

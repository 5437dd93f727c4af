#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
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

TEST_P(OfficeAtProgramEnd, NoOfficeOfTheProgramsProfileOutlivesIt)
{
    const QString profile = harness.folder.filePath("tmp/OfficeProfile");
    // A filled document shown and closed again.
    const DispatchObject document = DocManager::getInstance().openDocument("Vorlagen/Buchungsbestaetigung.fodt");
    ASSERT_TRUE(document);
    DocManager::getInstance().closeDocument(document);
    QStringList running;
    for (const QByteArray &commandLine : officeProcesses(profile))
        running << QString::fromUtf8(commandLine).section(u' ', 0, 0).section(u'/', -1);
    ASSERT_TRUE(running.contains("soffice.bin")) << running.join(", ").toStdString();
    ASSERT_TRUE(running.contains("oosplash")) << running.join(", ").toStdString();

    GetParam().end(*harness.mainForm, harness.dialogs);

    ASSERT_TRUE(ModalRunner::endRequested());
    const auto left = officeProcesses(profile);
    EXPECT_TRUE(left.isEmpty()) << QByteArrayList(left.values()).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, OfficeAtProgramEnd, ::testing::ValuesIn(endPaths),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

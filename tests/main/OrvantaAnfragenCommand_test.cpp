/*
 * Opens the requests frame twice, once by triggering the menu action and once through
 * showOrvantaAnfragen, and compares what the two hosts showed. A scripted step answers each host,
 * so expectHost has to be called before each opening. Both steps append to the same list, which
 * must then hold the same four texts twice.
 */
#include "main/StartUpHarness.h"

#include "dialogs/SystemMainForm.h"
#include "main/OrvantaAnfragenCommand.h"
#include "requests/Fr_orvantaanfragenbearbeiten.h"
#include "requests/OrvantaAnfragenHost.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The requests frame of the running program, its host answered by the script.
class OrvantaAnfragenCommand : public ::testing::Test {
protected:
    TMainForm &start()
    {
        registerOrvantaAnfragenFrame(harness.registry);
        harness.chooseConnection("SQLite");
        TMainForm &mainForm = harness.start();
        EXPECT_EQ(mainForm.startUpOk(), 1);
        return mainForm;
    }

    // Records what the host shows and closes it with its one button.
    void expectHost()
    {
        harness.runner.addStep([this](QDialog &dialog) {
            // The cast is unchecked, so the next dialog to run after expectHost has to be a
            // TSystemMainForm.
            auto &host = static_cast<TSystemMainForm &>(dialog);
            const auto *frame = host.findChild<TOrvantaAnfragenFrame *>();
            shown << host.windowTitle() << host.Button1()->text()
                  << (host.Button2()->isHidden() ? "hidden" : "shown") << (frame ? "frame" : "no frame");
            host.Button1()->click();
            return host.modalResult();
        });
    }

    StartUpHarness harness;
    QStringList shown;
};

} // namespace

TEST_F(OrvantaAnfragenCommand, TheMenuAndTheLinksHostFunctionShowTheFrameAlike)
{
    TMainForm &mainForm = start();
    QAction *item = mainForm.findChild<QAction *>("Vakanzenberabeiten1");
    ASSERT_TRUE(item->isEnabled());

    expectHost();
    item->trigger();
    expectHost();
    showOrvantaAnfragen(&mainForm, programOrvantaAnfragenServices());

    const QStringList once{"Orvanta", "Schließen", "hidden", "frame"};
    EXPECT_EQ(shown, once + once);
    // A step left over would mean that one of the two ways opened no host.
    EXPECT_EQ(harness.runner.stepsLeft(), 0);
}

#include "platform/ModalRunner.h"
#include "widgets/ModalDialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A dialog with "Ok" (1) and "Abbrechen" (2), run for real: the standard runner's event loop.
class RunningDialog : public ::testing::Test {
protected:
    RunningDialog() : ok(new QPushButton("Ok", &dialog)), cancel(new QPushButton("Abbrechen", &dialog))
    {
        dialog.setButtonModalResult(ok, ModalResult::Ok);
        dialog.setButtonModalResult(cancel, ModalResult::Cancel);
    }

    // Plays the user's part once the dialog runs, then a safety close so no test can hang.
    int runWhileDoing(const std::function<void()> &userAction)
    {
        QTimer::singleShot(0, &dialog, userAction);
        QTimer::singleShot(2000, &dialog, [this] { dialog.done(-1); });
        return dialog.showModal();
    }

    ModalDialog dialog;
    QPushButton *ok;
    QPushButton *cancel;
};

TEST_F(RunningDialog, ButtonsGiveTheirModalResults)
{
    EXPECT_EQ(runWhileDoing([this] { ok->click(); }), ModalResult::Ok);
    EXPECT_EQ(runWhileDoing([this] { cancel->click(); }), ModalResult::Cancel);
}

TEST_F(RunningDialog, CloseBoxGivesCancel)
{
    EXPECT_EQ(runWhileDoing([this] { dialog.close(); }), ModalResult::Cancel);
}

TEST_F(RunningDialog, ClickHandlerCanKeepTheDialogOpen)
{
    bool keepOpen = true;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        if (keepOpen)
            dialog.setModalResult(ModalResult::None);
    });
    int clicks = 0;
    const int result = runWhileDoing([&] {
        ok->click();
        ++clicks;
        QTimer::singleShot(10, &dialog, [&] {
            EXPECT_TRUE(dialog.isVisible()) << "still open after the first click";
            keepOpen = false;
            ok->click();
            ++clicks;
        });
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(clicks, 2);
}

TEST_F(RunningDialog, EscapeClicksTheCancelButtonOnlyWhenThereIsOne)
{
    dialog.setCancelButton(cancel);
    cancel->setText("Abbruch");
    dialog.setButtonModalResult(cancel, ModalResult::Abort);
    EXPECT_EQ(runWhileDoing([this] { QTest::keyClick(&dialog, Qt::Key_Escape); }), ModalResult::Abort);

    dialog.setCancelButton(nullptr);
    const int result = runWhileDoing([this] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTimer::singleShot(10, &dialog, [this] {
            EXPECT_TRUE(dialog.isVisible()) << "Escape without a cancel button does nothing";
            ok->click();
        });
    });
    EXPECT_EQ(result, ModalResult::Ok);
}

TEST(ModalDialogRunner, RunsThroughTheInstalledRunner)
{
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    runner.addStep([](QDialog &shown) {
        static_cast<ModalDialog &>(shown).setModalResult(ModalResult::Yes);
        return static_cast<ModalDialog &>(shown).modalResult();
    });
    ModalDialog dialog;
    dialog.setObjectName("Frage");

    EXPECT_EQ(dialog.showModal(), ModalResult::Yes);
    EXPECT_EQ(dialog.showModal(), ModalResult::Cancel) << "no step left: closed by its close box";
    EXPECT_EQ(runner.dialogsRun(), (QStringList{"Frage", "Frage"}));
    ModalRunner::setInstance(nullptr);
}

TEST(OwningModalDialog, FindsTheDialogAroundAWidget)
{
    ModalDialog dialog;
    QWidget inner(&dialog);
    QPushButton button(&inner);
    QWidget loose;

    EXPECT_EQ(owningModalDialog(button), &dialog);
    EXPECT_EQ(owningModalDialog(loose), nullptr);
}

} // namespace

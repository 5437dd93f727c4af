/*
 * Drives ModalDialog through its modal runs and checks what showModal() returns for button clicks,
 * the close box, Escape and failing saves. The fixture's tests use a real event loop: they queue
 * the user's actions first and then block in showModal() until one of those actions closes the
 * dialog. The save cases add a command run through CommandEdge to the Ok click and look at the
 * still open dialog before they press again. The runner test replaces the event loop by scripted
 * steps, and the last test needs no run at all. The teller and the runner are installed for the
 * whole program, so the tests that set them put them back.
 */
#include "platform/CommandEdge.h"
#include "platform/ModalRunner.h"
#include "widgets/ModalDialog.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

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
        // The action is queued before showModal() is called, so it can only run from the event
        // loop that showModal() starts. With the dialog as context it is dropped if the dialog is
        // gone.
        QTimer::singleShot(0, &dialog, userAction);
        // The -1 equals neither Ok (1) nor Cancel (2), so a dialog that had to be closed this way
        // shows up as a failed comparison of results.
        QTimer::singleShot(2000, &dialog, [this] { dialog.done(-1); });
        return dialog.showModal();
    }

    // Must stay declared before the buttons: members are built in this order, and both buttons
    // take the dialog as their parent. The dialog also deletes them, so the pointers below own
    // nothing.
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
        // Setting the result back to None during the click is what keeps the dialog open. Once the
        // flag is off, the same button closes it with Ok.
        if (keepOpen)
            dialog.setModalResult(ModalResult::None);
    });
    int clicks = 0;
    const int result = runWhileDoing([&] {
        ok->click();
        ++clicks;
        // The pause gives a close that came due after the first click time to happen, so the
        // visibility check would notice it.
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
    // Abort tells the button's click apart from a plain close, which would give Cancel.
    dialog.setButtonModalResult(cancel, ModalResult::Abort);
    EXPECT_EQ(runWhileDoing([this] { QTest::keyClick(&dialog, Qt::Key_Escape); }), ModalResult::Abort);

    // The button and its Abort result remain, but Escape no longer leads to it. The run therefore
    // needs the later Ok click to end.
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

// How a save connected to the Ok button after its result went: the failure is told at the
// command's edge, here the save's own slot.
struct SaveCase {
    const char *name;
    // Runs inside CommandEdge::run() during the Ok click, so it may throw. It gets the dialog so
    // that it can set a result before it fails.
    std::function<void(ModalDialog &)> save;
    int result;    // what the caller of showModal() sees
    int okPresses; // the Ok presses it took, a Cancel press after them when the dialog stayed open
};

TEST_F(RunningDialog, AnOkClosesOnlyWhenItsSaveDidNotFail)
{
    const auto fail = [] { throw std::runtime_error("keine Antwort"); };
    // Declared ahead of the cases because their saves capture it by reference. It is raised before
    // the save runs: the save that fails once sees 1 and throws, then sees 2 and goes through.
    int presses = 0;
    const SaveCase cases[] = {
        {"the save goes through", [](ModalDialog &) {}, ModalResult::Ok, 1},
        {"the save fails", [&](ModalDialog &) { fail(); }, ModalResult::Cancel, 1},
        {"the save confirms Ok, then fails",
         [&](ModalDialog &shown) {
             shown.setModalResult(ModalResult::Ok);
             fail();
         },
         ModalResult::Cancel, 1},
        {"the save fails once, then goes through",
         [&](ModalDialog &) {
             if (presses == 1)
                 fail();
         },
         ModalResult::Ok, 2},
        {"the save tells its failure with a message of its own", [](ModalDialog &) { CommandEdge::countTold(); },
         ModalResult::Cancel, 1},
        {"the save goes through while another command fails during its question",
         [&](ModalDialog &shown) {
             QDialog question(&shown);
             // The other command fails and is told while the question's loop still runs, since the
             // question is accepted only after 40 ms. The failure thus falls within the save's own
             // time but is not the save's, and Ok must still close the dialog with a single press.
             QTimer::singleShot(0, &question, [&] { CommandEdge::run(fail); });
             QTimer::singleShot(40, &question, &QDialog::accept);
             question.exec();
         },
         ModalResult::Ok, 1},
    };
    // The teller shows its message in a loop of its own, in which the dialog's close comes due.
    CommandEdge::setTeller([](const std::exception *) {
        QEventLoop message;
        QTimer::singleShot(20, &message, &QEventLoop::quit);
        message.exec();
    });
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A child of the dialog with typed text, by which the case sees that the user's input is
        // still there after a failed save.
        QLineEdit typed(&dialog);
        typed.setText("Hund");
        presses = 0;
        const QMetaObject::Connection save = QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
            ++presses;
            CommandEdge::run([&] { c.save(dialog); });
        });
        QStringList seen;
        // Context of the delayed look below. It is destroyed with this round of the loop, so a
        // look that comes too late cannot touch the variables of a finished case.
        const QObject thisCase;
        const int result = runWhileDoing([&] {
            ok->click();
            // click() returns after its directly connected handlers have run, so the 50 ms begin
            // after them and leave room for a queued close.
            QTimer::singleShot(50, &thisCase, [&] {
                seen << QString::number(dialog.modalResult()) + (dialog.isVisible() ? " open " : " closed ") +
                            typed.text();
                if (!dialog.isVisible())
                    return;
                // With okPresses 2 and one press so far, Ok is pressed again and its save goes
                // through. With okPresses 1 the open dialog is left by Cancel. The look is not
                // repeated, so each run gets at most one further press.
                if (presses < c.okPresses)
                    ok->click();
                else
                    cancel->click();
            });
        });
        // Otherwise the next case's Ok would also run this save, and its presses would be counted
        // twice.
        QObject::disconnect(save);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(presses, c.okPresses);
        if (c.result == ModalResult::Cancel)
            EXPECT_EQ(seen, QStringList{"0 open Hund"}) << "no Ok to be read while the dialog stays open";
    }
    CommandEdge::setTeller({});
}

TEST(ModalDialogRunner, RunsThroughTheInstalledRunner)
{
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    // The step stands for the user: it sets the result on the dialog it is handed and returns it
    // as the result of the run. It serves one showModal(), so the second call finds none.
    runner.addStep([](QDialog &shown) {
        static_cast<ModalDialog &>(shown).setModalResult(ModalResult::Yes);
        return static_cast<ModalDialog &>(shown).modalResult();
    });
    ModalDialog dialog;
    dialog.setObjectName("Frage");

    EXPECT_EQ(dialog.showModal(), ModalResult::Yes);
    EXPECT_EQ(dialog.showModal(), ModalResult::Cancel) << "no step left: closed by its close box";
    EXPECT_EQ(runner.dialogsRun(), (QStringList{"Frage", "Frage"}));
    // The runner is a local object, so the installed pointer must be cleared before it goes out of
    // scope.
    ModalRunner::setInstance(nullptr);
}

TEST(OwningModalDialog, FindsTheDialogAroundAWidget)
{
    ModalDialog dialog;
    // Puts a plain widget between button and dialog, so looking at the direct parent alone would
    // not find the dialog.
    QWidget inner(&dialog);
    QPushButton button(&inner);
    QWidget loose;

    EXPECT_EQ(owningModalDialog(button), &dialog);
    EXPECT_EQ(owningModalDialog(loose), nullptr);
}

} // namespace

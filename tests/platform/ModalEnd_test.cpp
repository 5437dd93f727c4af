/*
 * Checks that once the end is requested, modal dialogs and the standard questions answer with
 * their cancel value and wait for no user. The request is static state of ModalRunner, so the
 * fixture clears it and the installed runner after each test; left set, it would cancel the
 * dialogs of later tests.
 */
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ModalEnd : public ::testing::Test {
protected:
    void TearDown() override
    {
        ModalRunner::setEndRequested(false);
        ModalRunner::setInstance(nullptr);
    }
};

TEST_F(ModalEnd, AfterTheEndEveryRunnerCancelsAtOnceWithoutShowing)
{
    ScriptedModalRunner scripted;
    scripted.addStep([](QDialog &) { return 1; });
    ModalRunner::setEndRequested(true);

    QDialog dialog;
    EXPECT_EQ(ModalRunner::exec(dialog), 2); // the standard runner
    EXPECT_FALSE(dialog.isVisible());

    ModalRunner::setInstance(&scripted);
    EXPECT_EQ(ModalRunner::exec(dialog), 2);
    // The runner must cancel before it touches its script, so the step stays queued and the dialog
    // is not logged.
    EXPECT_EQ(scripted.stepsLeft(), 1);
    EXPECT_TRUE(scripted.dialogsRun().isEmpty());
}

TEST_F(ModalEnd, StandardDialogsAnswerTheirCancelAfterTheEnd)
{
    ModalRunner::setEndRequested(true);
    StandardDialogService dialogs;

    EXPECT_EQ(dialogs.messageBox(MessageKind::Confirmation, "Weiter?",
                                 buttonBit(MessageButton::Yes) | buttonBit(MessageButton::Cancel)),
              MessageButton::Cancel);
    EXPECT_EQ(dialogs.showDiag("T", "H", "C", "Wirklich?", 6, 3), 2);
    EXPECT_EQ(dialogs.simpleInput("T", "H", "C", "alt"), "-1");
}

TEST_F(ModalEnd, OpenDialogsCloseWithCancelWhenTheEndIsAsked)
{
    QDialog outer;
    QDialog inner(&outer);
    int innerResult = -1;
    // The timers fire inside the event loops: the outer one opens inner, whose loop then requests
    // the end. With both dialogs open, both must return 2.
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [] { ModalRunner::setEndRequested(true); });
        innerResult = ModalRunner::exec(inner);
    });

    EXPECT_EQ(ModalRunner::exec(outer), 2);
    EXPECT_EQ(innerResult, 2);
    EXPECT_FALSE(outer.isVisible());
}

} // namespace

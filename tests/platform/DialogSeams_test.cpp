#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(RecordingDialogService, RecordsRequestsAndAnswersFromItsScript)
{
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    dialogs.scriptResult(1);
    dialogs.scriptText("Neuer Name");

    EXPECT_EQ(DialogService::instance().showDiag("T", "Beenden", "Brelvo schließen?", "Wirklich?", 6, 3), 1);
    EXPECT_EQ(DialogService::instance().simpleInput("T", "H", "C", "alt"), "Neuer Name");
    // The one scripted result and the one scripted text are used up, so the answers fall back to 2
    // and "-1".
    EXPECT_EQ(DialogService::instance().showDiag("T", "H", "C", "unscripted", 0, 3), 2);
    EXPECT_EQ(DialogService::instance().simpleInput("T", "H", "C", "x"), "-1");
    EXPECT_EQ(DialogService::instance().messageBox(MessageKind::Error, "kaputt", buttonBit(MessageButton::Ok)),
              MessageButton::Ok);

    ASSERT_EQ(dialogs.requests().size(), 5);
    const DialogRequest &first = dialogs.requests().front();
    EXPECT_EQ(first.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(first.header, "Beenden");
    EXPECT_EQ(first.comment, "Brelvo schließen?");
    EXPECT_EQ(first.buttons, 3);
    EXPECT_EQ(dialogs.requests().back().kind, MessageKind::Error);
    DialogService::setInstance(nullptr);
}

TEST(ScriptedModalRunner, StepsDriveDialogsIncludingNestedOnes)
{
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    QString seenText;
    runner.addStep([&](QDialog &outer) {
        auto *edit = outer.findChild<QLineEdit *>("EFRO_NAME");
        edit->setText("Haus See");
        QDialog inner;
        inner.setObjectName("Inner");
        // The nested exec takes the next step of the same script, so the step added second answers
        // the inner dialog before the outer step returns.
        EXPECT_EQ(ModalRunner::exec(inner), 1);
        return 1;
    });
    runner.addStep([&](QDialog &) { return 1; });

    QDialog outer;
    outer.setObjectName("Outer");
    auto *edit = new QLineEdit(&outer);
    edit->setObjectName("EFRO_NAME");
    EXPECT_EQ(ModalRunner::exec(outer), 1);
    EXPECT_EQ(edit->text(), "Haus See");
    EXPECT_EQ(ModalRunner::exec(outer), 2); // no step left: as if closed by the close box
    EXPECT_EQ(runner.dialogsRun(), (QStringList{"Outer", "Inner", "Outer"}));
    ModalRunner::setInstance(nullptr);
}

} // namespace

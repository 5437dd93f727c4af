// A save that finds its record deleted at another workstation tells it with a message of its own,
// not through a failure at the command's edge: the Ok it stood for is undone all the same, and
// the dialog stays open with what was typed.
#include "db/RecordDeletedMessage.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "widgets/ModalDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(OkAfterADeletedRecord, KeepsTheDialogOpenWithItsInput)
{
    RecordingDialogService told;
    DialogService::setInstance(&told);
    ModalDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    auto *typed = new QLineEdit(QStringLiteral("Hund"), &dialog);
    dialog.setButtonModalResult(ok, ModalResult::Ok);
    connectCommand(ok, &QPushButton::clicked, &dialog, [] { tellRecordDeleted(DBTables::CU); });
    dialog.show();

    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::qWait(100);

    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(typed->text(), QStringLiteral("Hund"));
    ASSERT_EQ(told.requests().size(), 1);
    EXPECT_EQ(told.requests().first().text, recordDeletedText(DBTables::CU));
    DialogService::setInstance(nullptr);
}

} // namespace

/*
 * Drives the payment dialog through focus changes, keys and clicks, and compares its fields with
 * the file of payment methods. The list is filled from that file when a dialog is built, so a test
 * prepares the file first. Leaving the method field or deleting an entry writes the file back, and
 * a second dialog then shows the result. Messages go to a recording service instead of the screen.
 */
#include "app/ShippedDefaults.h"
#include "app/TextList.h"
#include "billing/Payment.h"
#include "platform/DialogService.h"
#include "support/ProgramFolder.h"
#include "widgets/WidgetPictures.h"

#include "support/TypedNumberPlaces.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

QStringList methodItems(const TPayment &dialog)
{
    QStringList items;
    for (int i = 0; i < dialog.METHODOFPAYMENT()->count(); ++i)
        items << dialog.METHODOFPAYMENT()->itemText(i);
    return items;
}

QStringList methodsOnDisk()
{
    return TextList::read(TPayment::methodsFile()).value_or(QStringList{"<none>"});
}

// Gives each test its own program folder and message recorder. A dialog local to a test body is
// destroyed before TearDown takes the recorder away.
class PaymentDialog : public ::testing::Test {
protected:
    void SetUp() override { DialogService::setInstance(&dialogs); }
    void TearDown() override { DialogService::setInstance(nullptr); }

    // Shows the dialog active, so that focus changes reach the method field.
    static void showActive(TPayment &dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A failure here ends just this helper; the calling test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Types the method and leaves the field for the amount.
    static void typeMethod(TPayment &dialog, const QString &method)
    {
        dialog.METHODOFPAYMENT()->setFocus();
        dialog.METHODOFPAYMENT()->setEditText(method);
        // Moving the focus is what makes the dialog take up the typed method; setting the text
        // alone does not leave the field.
        dialog.AMOUNT()->setFocus();
    }

    ScopedProgramFolder folder;
    RecordingDialogService dialogs;
};

TEST_F(PaymentDialog, ANewAgencyIsOfferedTheShippedPaymentMethods)
{
    // Has to come before the dialog is built, which reads the list once at that point.
    installShippedDefaults(folder.path());
    TPayment dialog;
    EXPECT_THAT(methodItems(dialog),
                ElementsAre("Überweisung", "Bar", "EC-Karte", "Kreditkarte", "Lastschrift", "PayPal"));
}

TEST_F(PaymentDialog, OpensAsDesignedWithTheMethodsOfTheFile)
{
    folder.writeFile("data/zahl_art.txt", "bar\nÜberweisung\nEC-Karte\n");
    TPayment dialog;
    EXPECT_EQ(dialog.windowTitle(), "Zahlung");
    EXPECT_EQ(dialog.size(), QSize(452, 107));
    for (const auto &[name, text] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Label1", "Betrag"}, {"Label2", "Belegnummer"}, {"Label3", "Datum"}, {"Label4", "Zahlungsart"}})
        EXPECT_EQ(dialog.findChild<QLabel *>(name)->text(), text) << name;
    auto *cancel = dialog.findChild<QPushButton *>("Button2");
    auto *ok = dialog.findChild<QPushButton *>("Button1");
    EXPECT_EQ(cancel->text(), "Abbrechen");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(dialog.cancelButton(), cancel);
    // Neither button reacts to Enter as a default, so Enter in the amount field cannot close the
    // dialog.
    EXPECT_FALSE(ok->isDefault() || ok->autoDefault());
    EXPECT_FALSE(cancel->isDefault() || cancel->autoDefault());
    EXPECT_TRUE(dialog.DATE()->calendarPopup());
    EXPECT_THAT(methodItems(dialog), ElementsAre("bar", "Überweisung", "EC-Karte"));
    EXPECT_TRUE(dialog.METHODOFPAYMENT()->currentText().isEmpty());

    dialog.setWindowTitle("Zahlung hinzufügen");
    dialog.AMOUNT()->setText("250,00");
    dialog.VOUCHERNR()->setText("B-0815");
    dialog.DATE()->setDate(QDate(2026, 7, 14));
    // Index 1 is "Überweisung" in the file's order. The values filled in here serve the picture.
    dialog.METHODOFPAYMENT()->setCurrentIndex(1);
    keepPicture(pictureOf(dialog), "Payment");
}

TEST_F(PaymentDialog, OkClosesOnlyWithAnAmountInTheWorkstationsFormat)
{
    TPayment dialog;
    showActive(dialog);
    auto *ok = dialog.findChild<QPushButton *>("Button1");
    // Left by Tab, or by Enter, which then does not press OK.
    for (const Qt::Key leaveBy : {Qt::Key_Tab, Qt::Key_Return}) {
        // A point does not stand for decimals here, a unit or letters are no number, and twenty
        // digits are too many. Each is tried with both keys, and each time the field is emptied
        // and keeps the focus.
        for (const char *typed : {"100.50", "12 EUR", "abc", "12345678901234567890"}) {
            dialogs.clear();
            typeIntoFieldAndLeave(*dialog.AMOUNT(), QString::fromUtf8(typed), leaveBy);
            // Lets queued events run before the state is checked, since the refusal may finish
            // after the key press has returned.
            QApplication::processEvents();
            EXPECT_EQ(dialog.modalResult(), ModalResult::None) << typed;
            EXPECT_TRUE(dialog.isVisible()) << typed;
            EXPECT_TRUE(dialog.AMOUNT()->hasFocus()) << typed;
            EXPECT_EQ(dialog.AMOUNT()->text(), "");
            expectTypedNumberMessages(dialogs, refusedAt("Zahlung", "AMOUNT", typed, "Betrag"));
        }
    }
    // OK with the field still empty.
    dialogs.clear();
    // Nothing was typed, so leaving the field is not enough to test this; OK itself has to refuse
    // the empty amount.
    ok->click();
    QApplication::processEvents();
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    expectTypedNumberMessages(dialogs, refusedAt("Zahlung", "AMOUNT", "", "Betrag"));

    dialogs.clear();
    dialog.AMOUNT()->clear();
    QTest::keyClicks(dialog.AMOUNT(), "1.234,56");
    ok->click();
    QApplication::processEvents();
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    // The grouping point is dropped: "1.234,56" is handed on as "1234,56".
    EXPECT_EQ(dialog.amount(), "1234,56");
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_F(PaymentDialog, ANewMethodIsKeptWhenTheFieldIsLeftEvenBeforeCancel)
{
    folder.writeFile("data/zahl_art.txt", "bar\n");
    {
        TPayment dialog;
        showActive(dialog);
        dialog.METHODOFPAYMENT()->setFocus();
        dialog.METHODOFPAYMENT()->setEditText("Scheck");
        // A real mouse click is used because it can move the focus off the method field before the
        // button acts; click() would leave the focus where it is. The method is therefore stored
        // although the dialog is cancelled.
        QTest::mouseClick(dialog.findChild<QPushButton *>("Button2"), Qt::LeftButton);
        EXPECT_THAT(methodsOnDisk(), ElementsAre("bar", "Scheck"));
    }
    // The first dialog is gone by now, so its entry can come from the file alone.
    TPayment again;
    EXPECT_THAT(methodItems(again), ElementsAre("bar", "Scheck"));
}

TEST_F(PaymentDialog, KnownMethodsInOtherCaseAndASingleBlankAreNotAdded)
{
    folder.writeFile("data/zahl_art.txt", "bar\nScheck\n");
    TPayment dialog;
    showActive(dialog);
    // The first two differ from stored entries in case only and count as known. A blank and an
    // empty text are no methods. All four go through one dialog, so a wrong addition would also
    // show in the later passes.
    for (const char *typed : {"SCHECK", "Bar", " ", ""}) {
        typeMethod(dialog, typed);
        EXPECT_THAT(methodItems(dialog), ElementsAre("bar", "Scheck")) << '"' << typed << '"';
    }
    EXPECT_THAT(methodsOnDisk(), ElementsAre("bar", "Scheck"));
}

TEST_F(PaymentDialog, CtrlSpaceDeletesTheChosenMethod)
{
    folder.writeFile("data/zahl_art.txt", "bar\nScheck\nEC-Karte\n");
    TPayment dialog;
    // Index 1 is "Scheck", the middle entry, so the check also shows that its neighbours stay in
    // order.
    dialog.METHODOFPAYMENT()->setCurrentIndex(1);
    QTest::keyClick(dialog.METHODOFPAYMENT(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(methodItems(dialog), ElementsAre("bar", "EC-Karte"));
    EXPECT_THAT(methodsOnDisk(), ElementsAre("bar", "EC-Karte"));
}

TEST_F(PaymentDialog, CtrlSpaceWithoutAChoiceStillWritesTheFile)
{
    TPayment dialog;
    // The file must be absent at first, or its presence at the end would not prove that the key
    // wrote it.
    ASSERT_FALSE(QFile::exists(TPayment::methodsFile()));
    dialog.METHODOFPAYMENT()->setCurrentIndex(-1);
    QTest::keyClick(dialog.METHODOFPAYMENT(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(TPayment::methodsFile()));
    EXPECT_THAT(methodItems(dialog), IsEmpty());
}

TEST_F(PaymentDialog, WithoutTheFileTheListStartsEmptyAndTheFirstMethodCreatesIt)
{
    TPayment dialog;
    EXPECT_THAT(methodItems(dialog), IsEmpty());
    showActive(dialog);
    // The first method both enters the list and creates the file.
    typeMethod(dialog, "bar");
    EXPECT_THAT(methodItems(dialog), ElementsAre("bar"));
    EXPECT_THAT(methodsOnDisk(), ElementsAre("bar"));
}

TEST_F(PaymentDialog, AWindows1252FileIsRead)
{
    // The byte DC is "Ü" in Windows-1252 and, before a plain letter, invalid in UTF-8. The literal
    // is split because the "be" that follows would otherwise be read as further hex digits.
    folder.writeFile("data/zahl_art.txt", QByteArray("\xDC"
                                                     "berweisung\r\nbar\r\n"));
    TPayment dialog;
    EXPECT_THAT(methodItems(dialog), ElementsAre("Überweisung", "bar"));
}

} // namespace

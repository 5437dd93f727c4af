#include "CancellationTest.h"

#include "billing/CancelInvoiceForm.h"
#include "widgets/ModalResult.h"

#include "widgets/WidgetPictures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString CancelType = QStringLiteral("Rechnung-Stornieren");

class CancelInvoiceFormTest : public CancellationTest {
protected:
    void SetUp() override
    {
        CancellationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        form = std::make_unique<TCancelInvoiceForm>(*cancellation, documents);
        form->setBookingId(5);
        form->setRentObjectName("Haus O'Hara");
        form->show();
    }

    void TearDown() override
    {
        form.reset();
        CancellationTest::TearDown();
    }

    // Typed as the user types it: a line break by the Return key.
    void enterReason(const QString &text)
    {
        auto *memo = form->findChild<QPlainTextEdit *>("EDTGrund");
        ASSERT_TRUE(memo);
        memo->clear();
        memo->setFocus();
        const QStringList lines = text.split(u'\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, lines[line]);
        }
    }
    void clickOk()
    {
        auto *ok = form->findChild<QPushButton *>("Button3");
        ASSERT_TRUE(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // The headers of the ShowDiag dialogs and the texts of the message boxes shown, in order.
    QStringList shown() const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests())
            texts << (request.type == DialogRequest::Type::ShowDiag ? request.header : request.text);
        return texts;
    }

    std::unique_ptr<TCancelInvoiceForm> form;
};

TEST_P(CancelInvoiceFormTest, HasTheControlsOfTheDialog)
{
    EXPECT_EQ(form->windowTitle(), "Rechnung stornieren");
    EXPECT_EQ(form->size(), QSize(359, 163));
    EXPECT_EQ(form->findChild<QLabel *>("Label1")->text(), "Grund der Stornierung:");
    EXPECT_EQ(form->findChild<QPushButton *>("Button1")->text(), "Abbrechen");
    EXPECT_EQ(form->cancelButton(), form->findChild<QPushButton *>("Button1"));
    EXPECT_TRUE(form->findChild<QPushButton *>("Button3")->isDefault());
    EXPECT_EQ(form->findChild<QPlainTextEdit *>("EDTGrund")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    enterReason("Gast storniert\nwegen Krankheit im Urlaub");
    keepPicture(pictureOf(*form), "CancelInvoiceForm");
}

TEST_P(CancelInvoiceFormTest, OkCancelsWithTheReasonsLinesJoinedByCrLf)
{
    enterReason("Gast storniert\nwegen Krankheit im Urlaub");
    clickOk(); // the question is answered "Nein"
    EXPECT_EQ(cancelColumns(), QStringList({"5", "Gast storniert\r\nwegen Krankhei", "1750000000"}));
    EXPECT_EQ(bookingInvoice(5), "0");
    EXPECT_EQ(payments(), QStringList({"5/0/5", "0/0/0", "0/18/6", "0/0/0", "6/0/6"}));
    EXPECT_EQ(form->invoiceId(), 17);
    EXPECT_EQ(form->modalResult(), ModalResult::Ok);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &question = dialogs.requests().first();
    EXPECT_EQ(question.title, "Brelvo Vurizizara");
    EXPECT_EQ(question.header, "Rechnungs-Stornierung drucken?");
    EXPECT_EQ(question.comment, " ");
    EXPECT_EQ(question.text, "Soll die Rechnungs-Stornierung ausgedruckt werden?");
    EXPECT_EQ(question.icon, 6);
    EXPECT_EQ(question.buttons, 3);
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
}

TEST_P(CancelInvoiceFormTest, WithoutReasonTheDialogStaysOpenAndASecondOkCancels)
{
    clickOk();
    EXPECT_EQ(form->modalResult(), ModalResult::None);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().type, DialogRequest::Type::MessageBox);
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Plain);
    EXPECT_EQ(shown(), QStringList{"Sie müssen einen Grund angeben, weshalb die Rechnung storniert werden soll!"});
    expectNothingCancelled();
    EXPECT_EQ(bookingInvoice(5), "17");

    enterReason(" ");
    clickOk();
    EXPECT_EQ(form->modalResult(), ModalResult::Ok);
    EXPECT_EQ(cancelColumns().value(1), " ");
    EXPECT_EQ(bookingInvoice(5), "0");
}

TEST_P(CancelInvoiceFormTest, WithoutBookingNothingIsCancelled)
{
    form->setBookingId(-1);
    enterReason("Grund");
    clickOk();
    EXPECT_EQ(form->modalResult(), ModalResult::None);
    EXPECT_EQ(shown(), QStringList{"Sie müssen einen Grund angeben, weshalb die Rechnung storniert werden soll!"});
    expectNothingCancelled();
}

TEST_P(CancelInvoiceFormTest, JaPrintsTheCancellationWithTheRentalObjectsTemplate)
{
    insertRentObject("Haus O'Hara", documentList({{"Storno A", CancelType, "/vorlagen/a.sxw", "2"},
                                                  {"Storno B", CancelType, "/vorlagen/b.sxw", ""}}));
    insertGlobalTemplate(CancelType, "/global/storno.sxw", "1");
    dialogs.scriptResult(1);
    enterReason("Storno");
    clickOk();
    EXPECT_EQ(documents.printed,
              (QList<RecordingDocumentService::Printed>{{"printInvoiceCancel", "/vorlagen/b.sxw", "17", 2, {}}}));
    EXPECT_EQ(shown(), QStringList{"Rechnungs-Stornierung drucken?"});
}

TEST_P(CancelInvoiceFormTest, JaPrintsTheGlobalTemplateWhenTheRentalObjectHasNone)
{
    insertRentObject("Haus O'Hara", documentList({{"Vertrag", "Mietvertrag", "/vorlagen/v.sxw", "5"}}));
    insertGlobalTemplate(CancelType, "/global/storno.sxw", "1");
    dialogs.scriptResult(1);
    enterReason("Storno");
    clickOk();
    EXPECT_EQ(documents.printed,
              (QList<RecordingDocumentService::Printed>{{"printInvoiceCancel", "/global/storno.sxw", "17", 1, {}}}));
}

TEST_P(CancelInvoiceFormTest, WithoutTemplateTheMessageIsShownAndTheCancellationStays)
{
    dialogs.scriptResult(1);
    enterReason("Storno");
    clickOk();
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
    ASSERT_EQ(dialogs.requests().size(), 2);
    const DialogRequest &message = dialogs.requests().at(1);
    EXPECT_EQ(message.header, "Druck nicht möglich...");
    EXPECT_EQ(message.comment, "...kein Dokument verfügbar!");
    EXPECT_EQ(message.text,
              "Das Dokument ist möglicherweise fehlerhaft gespeichert! Kein Pfad für das gewählte Dokument gefunden!");
    EXPECT_EQ(message.icon, 3);
    EXPECT_EQ(message.buttons, 4);
    EXPECT_EQ(bookingInvoice(5), "0");
    EXPECT_EQ(cancelColumns().value(0), "5");
}

TEST_P(CancelInvoiceFormTest, JaPrintsNothingWhenNothingWasCancelled)
{
    insertGlobalTemplate(CancelType, "/global/storno.sxw", "1");
    insertBooking(7, "0", "1");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    cancellation->setBeforeClaimHook([&] {
        if (form->bookingId() == 5)
            other->Execute("UPDATE a SET invoice_id = 30 WHERE assignment_id = 5");
    });
    struct Case {
        int bookingId;
        const char *what;
    };
    for (const Case &each :
         {Case{5, "re-invoiced by another session"}, Case{7, "no invoice"}, Case{99, "no booking"}}) {
        dialogs.clear();
        dialogs.scriptResult(1);
        form->show();
        form->setBookingId(each.bookingId);
        enterReason("Storno");
        clickOk();
        EXPECT_EQ(shown(), QStringList{"Rechnungs-Stornierung drucken?"}) << each.what;
        EXPECT_EQ(form->invoiceId(), -1) << each.what;
    }
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
    expectNothingCancelled();
    EXPECT_EQ(bookingInvoice(5), "30");
    EXPECT_EQ(otherErrors.tags(), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(CancelInvoiceFormTest);

} // namespace

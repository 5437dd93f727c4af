/*
 * Drives the dialog that cancels a booking's invoice the way a user does, typing a reason and
 * clicking OK, on each database engine. The checks then follow the outcome through four places:
 * the stored booking, the dialogs recorded, the documents printed and the form's own result and
 * invoice number. A successful cancellation is followed by a print question, whose answer has to
 * be scripted before the click. The last two tests let a second connection or a dropped table
 * interfere before or during the cancellation.
 */
#include "CancellationTest.h"

#include "billing/CancelInvoiceForm.h"
#include "widgets/ModalResult.h"

#include "widgets/WidgetPictures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Document type under which templates count as cancellation templates; entries of another type are
// passed over.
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
        // The apostrophe would end an SQL text early, so finding the templates by this name also
        // tests the quoting.
        form->setRentObjectName("Haus O'Hara");
        // Keys and clicks are sent to the widgets as events, so the form is shown as it would be
        // to a user.
        form->show();
    }

    void TearDown() override
    {
        // The form was built on the cancellation and documents of the base fixture, so it goes
        // before the base is taken down.
        form.reset();
        CancellationTest::TearDown();
    }

    // Typed as the user types it: a line break by the Return key.
    void enterReason(const QString &text)
    {
        auto *memo = form->findChild<QPlainTextEdit *>("EDTGrund");
        ASSERT_TRUE(memo);
        // Tests that run several cases reuse one form; without clearing, each reason would be
        // added to the last.
        memo->clear();
        memo->setFocus();
        const QStringList lines = text.split(u'\n');
        // Return is pressed before every line but the first, so n lines give n - 1 breaks and no
        // trailing one.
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
        // A ShowDiag dialog is told by its header and a message box by its text, so one list can
        // hold both.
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
    // The stored reason ends after 30 characters, the line break counting as two: 14 for "Gast
    // storniert", 2 for CR and LF, and 14 for "wegen Krankhei".
    EXPECT_EQ(cancelColumns(), QStringList({"5", "Gast storniert\r\nwegen Krankhei", "1750000000"}));
    EXPECT_EQ(bookingInvoice(5), "0");
    EXPECT_EQ(payments(), QStringList({"5/0/5", "0/0/0", "0/18/6", "0/0/0", "6/0/6"}));
    // The form reports the invoice it cancelled, although the booking itself now holds 0.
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
    // Answering "Nein" leaves the cancellation in place and only skips the printing.
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
}

TEST_P(CancelInvoiceFormTest, WithoutReasonTheDialogStaysOpenAndASecondOkCancels)
{
    // No reason has been typed yet, so this OK is refused before anything is written.
    clickOk();
    EXPECT_EQ(form->modalResult(), ModalResult::None);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().type, DialogRequest::Type::MessageBox);
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Plain);
    EXPECT_EQ(shown(), QStringList{"Sie müssen einen Grund angeben, weshalb die Rechnung storniert werden soll!"});
    expectNothingCancelled();
    EXPECT_EQ(bookingInvoice(5), "17");

    // One blank is enough: the reason must not be empty, but it is not trimmed, and it is stored
    // as typed.
    enterReason(" ");
    clickOk();
    EXPECT_EQ(form->modalResult(), ModalResult::Ok);
    EXPECT_EQ(cancelColumns().value(1), " ");
    EXPECT_EQ(bookingInvoice(5), "0");
}

TEST_P(CancelInvoiceFormTest, WithoutBookingNothingIsCancelled)
{
    // With a reason given but no booking set, the dialog shows the same message as for a missing
    // reason.
    form->setBookingId(-1);
    enterReason("Grund");
    clickOk();
    EXPECT_EQ(form->modalResult(), ModalResult::None);
    EXPECT_EQ(shown(), QStringList{"Sie müssen einen Grund angeben, weshalb die Rechnung storniert werden soll!"});
    expectNothingCancelled();
}

TEST_P(CancelInvoiceFormTest, JaPrintsTheCancellationWithTheRentalObjectsTemplate)
{
    // Both entries have the wanted type, and the path printed is that of the later one. Its last
    // field is empty; the 2 expected below is the value in the first entry, not the 1 of the
    // global template.
    insertRentObject("Haus O'Hara", documentList({{"Storno A", CancelType, "/vorlagen/a.sxw", "2"},
                                                  {"Storno B", CancelType, "/vorlagen/b.sxw", ""}}));
    insertGlobalTemplate(CancelType, "/global/storno.sxw", "1");
    // Answers the print question with "Ja"; it must be scripted before OK, which asks within the
    // click.
    dialogs.scriptResult(1);
    enterReason("Storno");
    clickOk();
    EXPECT_EQ(documents.printed,
              (QList<RecordingDocumentService::Printed>{{"printInvoiceCancel", "/vorlagen/b.sxw", "17", 2, {}}}));
    EXPECT_EQ(shown(), QStringList{"Rechnungs-Stornierung drucken?"});
}

TEST_P(CancelInvoiceFormTest, JaPrintsTheGlobalTemplateWhenTheRentalObjectHasNone)
{
    // The object has a template, but of another type, so the search goes on to the global one and
    // takes its path and its 1.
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
    // Neither the object nor the global list has a template here, so "Ja" leads to a second dialog
    // instead of a print.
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
    // The invoice is cancelled before the print question is asked, so a failed print does not
    // bring it back.
    EXPECT_EQ(bookingInvoice(5), "0");
    EXPECT_EQ(cancelColumns().value(0), "5");
}

// Nothing was there to cancel when the booking was read, or the read failed: the dialog says what
// it found, asks no print question and closes as cancelled. (A booking gone is told as deleted
// elsewhere, and the dialog stays: see the deleted-row table of the billing edits.)
TEST_P(CancelInvoiceFormTest, WhatWasNotThereToCancelIsToldAndClosesCancelled)
{
    // With a template in place, a print asked for by mistake would succeed and be seen in
    // documents.printed.
    insertGlobalTemplate(CancelType, "/global/storno.sxw", "1");
    // Invoice 0 marks a booking without an invoice, as it is also left after a cancellation.
    insertBooking(7, "0", "1");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    struct Case {
        const char *what;
        int bookingId;
        const char *before; // run by the other workstation, or by this one's own connection
        // True runs the statement on the form's own connection, false on the second one.
        bool own;
        QString message;
    };
    // The order counts: the second case leaves booking 5 without an invoice, and the third removes
    // the table both earlier cases need.
    const Case cases[] = {
        {"never invoiced", 7, "", false, "Die Rechnung war bereits storniert."},
        {"cancelled elsewhere before the read", 5, "UPDATE a SET invoice_id = 0 WHERE assignment_id = 5", false,
         "Die Rechnung war bereits storniert."},
        // Last: the bookings are gone for good.
        {"the read fails", 5, "DROP TABLE a", true, "Die Rechnung wurde nicht storniert."},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // Firebird drops a table only when no other attachment has used it.
        if (each.own)
            other.reset();
        // Tests the first character, so the empty text of the first case runs no statement.
        if (*each.before)
            ASSERT_TRUE((each.own ? mainSql : other)->Execute(each.before));
        // Errors and dialogs are checked per case, so those of the case before must be gone.
        mainErrors.clear();
        dialogs.clear();
        // Nobody should use this "Ja"; it is there so that a print question asked by mistake would
        // go on to print.
        dialogs.scriptResult(1);
        // The case before closed the form, so it is shown again.
        form->show();
        form->setBookingId(each.bookingId);
        enterReason("Storno");
        clickOk();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().first().type, DialogRequest::Type::MessageBox);
        EXPECT_EQ(dialogs.requests().first().title, "Brelvo Vurizizara");
        EXPECT_EQ(dialogs.requests().first().text, each.message);
        EXPECT_EQ(form->modalResult(), ModalResult::Cancel);
        // No invoice was cancelled; after a success this would be its number, such as 17.
        EXPECT_EQ(form->invoiceId(), -1);
        expectNothingCancelled();
        // Only the dropped table causes an error, one failed SELECT; finding nothing to cancel is
        // not an error.
        EXPECT_EQ(mainErrors.tags(), each.own ? QStringList{"KXSQL: SELECT"} : QStringList());
    }
    mainErrors.clear();
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
    EXPECT_EQ(otherErrors.tags(), QStringList());
}

// Another workstation re-invoices the booking between the read and the claim, or a statement of
// the cancellation fails: no print question, the dialog closes as cancelled.
TEST_P(CancelInvoiceFormTest, ACancellationThatDidNotTakePlaceAsksNothingAndClosesCancelled)
{
    insertGlobalTemplate(CancelType, "/global/storno.sxw", "1");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    struct Case {
        const char *what;
        // Run from the hook, after the booking has been read with invoice 17 and before the
        // cancellation claims it.
        const char *meanwhile; // run by the other workstation, or by this one's own connection
        bool own;
        QString message;
        QString invoiceAfter;
    };
    const Case cases[] = {
        {"re-invoiced elsewhere", "UPDATE a SET invoice_id = 30 WHERE assignment_id = 5", false,
         "Die Rechnung wurde nicht storniert, weil sie inzwischen an einem anderen Arbeitsplatz geändert wurde.",
         "30"},
        {"cancelled elsewhere", "UPDATE a SET invoice_id = 0 WHERE assignment_id = 5", false,
         "Die Rechnung wurde nicht storniert, weil sie inzwischen an einem anderen Arbeitsplatz geändert wurde.",
         "0"},
        {"payments unreadable", "DROP TABLE pa", true, "Die Rechnung wurde nicht storniert.", "17"},
    };
    // The last case makes a statement fail on the main connection, so errors there are part of
    // this test.
    errorsExpected = true;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // Set anew for each case. The lambda refers to the case and the connections of this test,
        // so it must not run after the test has ended.
        cancellation->setBeforeClaimHook([&] { ASSERT_TRUE((each.own ? mainSql : other)->Execute(each.meanwhile)); });
        dialogs.clear();
        dialogs.scriptResult(1);
        form->show();
        enterReason("Storno");
        clickOk();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().first().type, DialogRequest::Type::MessageBox);
        EXPECT_EQ(dialogs.requests().first().text, each.message);
        EXPECT_EQ(dialogs.requests().first().title, "Brelvo Vurizizara");
        EXPECT_EQ(form->modalResult(), ModalResult::Cancel);
        EXPECT_EQ(form->invoiceId(), -1);
        // What the other workstation wrote stands: 30 is not overwritten with 0. When the payments
        // cannot be read, the booking keeps invoice 17.
        EXPECT_EQ(bookingInvoice(5), each.invoiceAfter);
        // The reason was typed but not stored, so no trace of a half-done cancellation stays on
        // the booking.
        EXPECT_EQ(cancelColumns().value(1), "");
        // Gives booking 5 its invoice back, as the next case has to read 17 again before the hook
        // changes it.
        ASSERT_TRUE(other->Execute("UPDATE a SET invoice_id = 17 WHERE assignment_id = 5"));
    }
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>());
    // The statements of the second connection all succeeded, so the errors below come from the
    // cancellation's own side.
    EXPECT_EQ(otherErrors.tags(), QStringList());
    EXPECT_FALSE(mainErrors.tags().isEmpty()) << "the failed statement went to the error handler";
}

BRELVO_INSTANTIATE_ENGINE_TESTS(CancelInvoiceFormTest);

} // namespace

/*
 * Takes a reason from the user, has InvoiceCancellation cancel the booking's invoice, and on
 * success offers a printout through IDocumentService. The Ok button carries the result Ok from the
 * start; Button3Click() and its helpers replace it with None to keep the dialog open or with
 * Cancel to close it as cancelled. The caller must set the booking id before showing the dialog,
 * and the rental object's name before printing needs it.
 */
#include "billing/CancelInvoiceForm.h"

#include "ui_CancelInvoiceForm.h"

#include "app/AppConstants.h"
#include "app/IDocumentService.h"
#include "billing/InvoiceCancellation.h"
#include "db/RecordDeletedMessage.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/FontScaledPlacement.h"

namespace {

const QString CancelDocumentType = QStringLiteral("Rechnung-Stornieren");
constexpr int QuestionIcon = 6;
constexpr int NoticeIcon = 3;

} // namespace

TCancelInvoiceForm::TCancelInvoiceForm(InvoiceCancellation &cancellation, IDocumentService &documents, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TCancelInvoiceForm>()), m_cancellation(cancellation),
      m_documents(documents)
{
    m_ui->setupUi(this);
    // Runs before the size is frozen, so that any growth is part of the fixed size.
    growWithDialogFont(*this);
    setFixedSize(size());
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    // Stands unless Button3Click() overrides it, so a cancellation that took place closes the
    // dialog with Ok.
    setButtonModalResult(m_ui->Button3, ModalResult::Ok);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TCancelInvoiceForm::Button3Click);
    centreOverMainWindow(*this);
}

TCancelInvoiceForm::~TCancelInvoiceForm() = default;

void TCancelInvoiceForm::Button3Click()
{
    const QString text = reason();
    // -1 is the id until setBookingId() is called; without a booking or a reason nothing is sent
    // to the cancellation.
    if (text.isEmpty() || m_bookingId == -1) {
        setModalResult(ModalResult::None);
        DialogService::instance().messageBox(
            MessageKind::Plain,
            QStringLiteral("Sie müssen einen Grund angeben, weshalb die Rechnung storniert werden soll!"),
            buttonBit(MessageButton::Ok));
        return;
    }
    const InvoiceCancellation::Outcome outcome = m_cancellation.cancel(m_bookingId, text);
    m_invoiceId = outcome.invoiceId;
    // The order matters: whyNotCancelled() returns an empty text for a deleted booking or invoice,
    // so tookPlace() alone would take these for a success. ChangedElsewhere passes recordGone(),
    // then tookPlace() shows its text and sets Cancel.
    if (recordGone(outcome.result) || !tookPlace(outcome.result))
        return;
    const int answer =
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Rechnungs-Stornierung drucken?"), QStringLiteral(" "),
                 QStringLiteral("Soll die Rechnungs-Stornierung ausgedruckt werden?"), QuestionIcon,
                 DiagButtons::Ja | DiagButtons::Nein);
    // The cancellation is already done here, so "Nein" only skips the printout and the dialog
    // still closes with Ok.
    if (answer == DiagButtons::Ja && m_bookingId > 0 && m_invoiceId > 0)
        printCancellation();
}

// The booking or its invoice deleted at another workstation is told as a save of either says it;
// nothing was written and the dialog stays open.
bool TCancelInvoiceForm::recordGone(InvoiceCancellation::Result result)
{
    using Result = InvoiceCancellation::Result;
    if (result != Result::BookingGone && result != Result::InvoiceGone)
        return false;
    setModalResult(ModalResult::None);
    tellRecordDeleted(result == Result::BookingGone ? DBTables::AS : DBTables::AI);
    return true;
}

// A cancellation that did not happen says why and asks nothing about printing: the dialog closes
// as cancelled. A failed statement was shown by the connection's error handler before.
bool TCancelInvoiceForm::tookPlace(InvoiceCancellation::Result result)
{
    // An empty text means success, so a new failure result needs a text in whyNotCancelled(), or
    // it would lead on to the print question.
    const QString why = whyNotCancelled(result);
    if (why.isEmpty())
        return true;
    setModalResult(ModalResult::Cancel);
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle, why,
                                                  buttonBit(MessageButton::Ok));
    return false;
}

QString TCancelInvoiceForm::whyNotCancelled(InvoiceCancellation::Result result)
{
    using Result = InvoiceCancellation::Result;
    // Without a default branch, compilers can warn when a new result has no case.
    switch (result) {
    case Result::Cancelled:
        break;
    case Result::AlreadyCancelled:
        return QStringLiteral("Die Rechnung war bereits storniert.");
    // recordGone() has already told these two, so they get no text here.
    case Result::BookingGone:
    case Result::InvoiceGone:
        break;
    case Result::ChangedElsewhere:
        return QStringLiteral("Die Rechnung wurde nicht storniert, weil sie inzwischen an einem anderen Arbeitsplatz "
                              "geändert wurde.");
    case Result::Failed:
        return QStringLiteral("Die Rechnung wurde nicht storniert.");
    }
    return {};
}

QString TCancelInvoiceForm::reason() const
{
    // The memo's text separates its lines by a bare "\n": "a\nb" becomes "a\r\nb". An empty memo
    // stays empty, which Button3Click() relies on.
    return m_ui->EDTGrund->toPlainText().replace(u'\n', AppConstants::LineBreak);
}

void TCancelInvoiceForm::printCancellation()
{
    const InvoiceCancellation::DocumentTemplate found =
        m_cancellation.findDocument(m_rentObjectName, CancelDocumentType);
    // An empty path means that no template was found; the notice below then concerns the printout
    // alone, and the invoice stays cancelled.
    if (!found.path.isEmpty()) {
        m_documents.printInvoiceCancel(found.path, m_invoiceId, found.copies);
        return;
    }
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Druck nicht möglich..."),
             QStringLiteral("...kein Dokument verfügbar!"),
             QStringLiteral("Das Dokument ist möglicherweise fehlerhaft gespeichert! Kein Pfad für das gewählte "
                            "Dokument gefunden!"),
             NoticeIcon, DiagButtons::Ok);
}

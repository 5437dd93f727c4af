/*
 * Cancels owner statements by number and, on request, prints a cancellation document for each. A
 * click on the button turns the typed numbers into ranges, and each number is cancelled singly
 * through OwnerStatementCancellation with the same text. The outcomes are gathered across the
 * loop, so the user gets the closing messages after the last number and not in between. Printing
 * happens inside the loop, directly after the number's own cancellation.
 */
#include "owners/FR_EgtAbrReset.h"

#include "ui_FR_EgtAbrReset.h"

#include "app/AppConstants.h"
#include "app/IDocumentService.h"
#include "db/RecordDeletedMessage.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/VclColor.h"

namespace {

constexpr int NoticeIcon = 3;
// The type under which printCancellation() asks for its template; when no path comes back for it,
// the notice appears instead of a print.
const QString CancelDocumentType = QStringLiteral("Eigentümerabrechnung-Stornieren");
const QStringList HelpLines = {
    QStringLiteral("Bei der Stornierung können ebenso mehrere Nummern "),
    QStringLiteral("angegeben werden. Für einen Bereich trennen Sie die "),
    QStringLiteral("Zahlen mit einem Bindestrich (Beispiel: 1234-5678), "),
    QStringLiteral("einzelne Nummern und Bereiche können mit einem "),
    QStringLiteral("Komma getrennt werden. "),
    QString(),
    QStringLiteral("Beispiel: 1234,5678,1213-1415,91011,1617-1819"),
};

// The statements another workstation changed (cancelled) between this cancellation's read and
// its stamp.
QString changedElsewhereText(const QStringList &numbers)
{
    // Expects at least one number, which tellRun() ensures: an empty list would reach the plural
    // wording with nothing to name. Two numbers appear as "1234, 5678".
    if (numbers.size() == 1)
        return QStringLiteral("Die Eigentümerabrechnung %1 wurde nicht storniert, weil sie inzwischen an einem "
                              "anderen Arbeitsplatz geändert wurde.")
            .arg(numbers.first());
    return QStringLiteral("Die Eigentümerabrechnungen %1 wurden nicht storniert, weil sie inzwischen an einem "
                          "anderen Arbeitsplatz geändert wurden.")
        .arg(numbers.join(QStringLiteral(", ")));
}

// What a run lost is told once, in place of its success; a failure was told as it happened.
void tellRun(bool deletedElsewhere, bool failed, const QStringList &changedElsewhere)
{
    // Deleted and changed statements can both occur in one run, and then both messages appear.
    // Success is told only when neither occurred and nothing failed; numbers already cancelled do
    // not stand in its way.
    DialogService &dialogs = DialogService::instance();
    if (deletedElsewhere)
        tellRecordDeleted(DBTables::OI);
    if (!changedElsewhere.isEmpty())
        dialogs.messageBox(MessageKind::Warning, changedElsewhereText(changedElsewhere), buttonBit(MessageButton::Ok));
    if (!deletedElsewhere && !failed && changedElsewhere.isEmpty())
        dialogs.messageBox(MessageKind::Information, QStringLiteral("Eigentümerabrechnung wurden zurückgesetzt."),
                           buttonBit(MessageButton::Ok));
}

} // namespace

// The frame keeps a reference to the document service, so that service must outlive it.
TEgtAbrReset::TEgtAbrReset(KxSQL &sql, const Clock &clock, IDocumentService &documents, QWidget *owner)
    : QFrame(owner), m_ui(std::make_unique<Ui::TEgtAbrReset>()), m_cancellation(sql, clock), m_documents(documents)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->Memo1->setPlainText(HelpLines.join(u'\n'));
    // Works on a copy of the palette, so the new background shows only once the copy is set back.
    QPalette palette = m_ui->Memo1->palette();
    palette.setColor(QPalette::Base, vclColor(clBtnFace));
    m_ui->Memo1->setPalette(palette);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TEgtAbrReset::Button1Click);
}

// Defined here, where the form class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TEgtAbrReset::~TEgtAbrReset() = default;

void TEgtAbrReset::FocusNumberEdit()
{
    m_ui->eEgtAbrNr->setFocus();
}

QString TEgtAbrReset::cancelText() const
{
    // Splitting an empty text would still give one empty line and so a lone line break, hence the
    // early return. "a\nb" becomes "a", CR LF, "b", CR LF.
    const QString text = m_ui->egtAbrCancelText->toPlainText();
    if (text.isEmpty())
        return {};
    QString lines;
    for (const QString &line : text.split(u'\n'))
        lines += line + AppConstants::LineBreak;
    return lines;
}

QString TEgtAbrReset::GetDocument(const QString &type, int &copies)
{
    const OwnerStatementCancellation::DocumentTemplate found = m_cancellation.documentTemplate(type);
    copies = found.copies;
    return found.path;
}

void TEgtAbrReset::Button1Click()
{
    const QString input = m_ui->eEgtAbrNr->text();
    if (input.isEmpty())
        return;
    DialogService &dialogs = DialogService::instance();
    // Any answer other than Yes leaves everything untouched.
    if (dialogs.messageBox(MessageKind::Confirmation,
                           QStringLiteral("Wollen Sie wirklich diese Eigentümerabrechnung stornieren?"),
                           buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) != MessageButton::Yes)
        return;
    using Outcome = OwnerStatementCancellation::Outcome;
    const QString text = cancelText();
    bool deletedElsewhere = false;
    bool failed = false;
    QStringList changedElsewhere;
    // One number's outcome does not stop the loop: after a failure or a lost race the remaining
    // numbers are still tried.
    for (const OwnerStatementCancellation::Range &range : OwnerStatementCancellation::ranges(input)) {
        for (qint64 number : m_cancellation.numbersCarried(range)) {
            const Outcome outcome = m_cancellation.cancel(number, text);
            // A number without a statement has nothing to print, a lost race nothing cancelled.
            if ((outcome == Outcome::Stamped || outcome == Outcome::AlreadyCancelled) &&
                m_ui->cbPrintStorno->isChecked())
                printCancellation(number);
            // Once true, the flag stays true, so a later success cannot hide an earlier loss.
            deletedElsewhere = deletedElsewhere || outcome == Outcome::DeletedElsewhere;
            failed = failed || outcome == Outcome::Failed;
            if (outcome == Outcome::ChangedElsewhere)
                changedElsewhere << QString::number(number);
        }
    }
    tellRun(deletedElsewhere, failed, changedElsewhere);
}

// Runs after the number has been handled, so a missing template costs only the printout and undoes
// no cancellation. The notice appears for each number affected.
void TEgtAbrReset::printCancellation(qint64 number)
{
    int copies = 0;
    const QString path = GetDocument(CancelDocumentType, copies);
    if (!path.isEmpty()) {
        m_documents.printOwnerInvoiceCancel(path, static_cast<int>(number), copies);
        return;
    }
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Druck nicht möglich..."),
             QStringLiteral("...kein Dokument verfügbar!"),
             QStringLiteral("Das Dokument ist möglicherweise fehlerhaft gespeichert! Kein Pfad für das gewählte "
                            "Dokument gefunden!"),
             NoticeIcon, DiagButtons::Ok);
}

#include "owners/FR_EgtAbrReset.h"

#include "ui_FR_EgtAbrReset.h"

#include "app/AppConstants.h"
#include "app/IDocumentService.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/VclColor.h"

namespace {

constexpr int NoticeIcon = 3;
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

} // namespace

TEgtAbrReset::TEgtAbrReset(KxSQL &sql, const Clock &clock, IDocumentService &documents, QWidget *owner)
    : QFrame(owner), m_ui(std::make_unique<Ui::TEgtAbrReset>()), m_cancellation(sql, clock), m_documents(documents)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->Memo1->setPlainText(HelpLines.join(u'\n'));
    QPalette palette = m_ui->Memo1->palette();
    palette.setColor(QPalette::Base, vclColor(clBtnFace));
    m_ui->Memo1->setPalette(palette);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TEgtAbrReset::Button1Click);
}

TEgtAbrReset::~TEgtAbrReset() = default;

void TEgtAbrReset::FocusNumberEdit()
{
    m_ui->eEgtAbrNr->setFocus();
}

QString TEgtAbrReset::cancelText() const
{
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
    if (dialogs.messageBox(MessageKind::Confirmation,
                           QStringLiteral("Wollen Sie wirklich diese Eigentümerabrechnung stornieren?"),
                           buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) != MessageButton::Yes)
        return;
    const QString text = cancelText();
    for (const OwnerStatementCancellation::Range &range : OwnerStatementCancellation::ranges(input)) {
        for (qint64 number : m_cancellation.numbersCarried(range)) {
            const OwnerStatementCancellation::Outcome outcome = m_cancellation.cancel(number, text);
            // A number without a statement has nothing to print.
            const bool printable = outcome == OwnerStatementCancellation::Outcome::Stamped ||
                                   outcome == OwnerStatementCancellation::Outcome::AlreadyCancelled;
            if (printable && m_ui->cbPrintStorno->isChecked())
                printCancellation(number);
        }
    }
    dialogs.messageBox(MessageKind::Information, QStringLiteral("Eigentümerabrechnung wurden zurückgesetzt."),
                       buttonBit(MessageButton::Ok));
}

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

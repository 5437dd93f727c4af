#include "billing/InvoiceDupesDialog.h"

#include "ui_InvoiceDupesDialog.h"

#include "billing/QRDupeInvoices.h"
#include "platform/DialogService.h"

namespace {

constexpr int YesNo = buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No);

} // namespace

TInvoiceDupesDialog::TInvoiceDupesDialog(QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TInvoiceDupesDialog>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->ListView->setColumnWidth(0, 200);
    m_ui->ListView->setColumnWidth(1, 200);
    setButtonModalResult(m_ui->Button4, ModalResult::Ok);
    setCancelButton(m_ui->Button4);
    connect(m_ui->btnPrint, &QPushButton::clicked, this, &TInvoiceDupesDialog::btnPrintClick);
    connect(m_ui->btnReset, &QPushButton::clicked, this, &TInvoiceDupesDialog::btnResetClick);
}

TInvoiceDupesDialog::~TInvoiceDupesDialog() = default;

QTreeWidget *TInvoiceDupesDialog::ListView() const
{
    return m_ui->ListView;
}

void TInvoiceDupesDialog::btnPrintClick()
{
    if (m_report)
        m_report->printOnDefaultPrinter();
}

void TInvoiceDupesDialog::btnResetClick()
{
    DialogService &dialogs = DialogService::instance();
    const QString printQuestion =
        QStringLiteral("Diese Liste beinhaltet die Buchungen, die nachträglich manuell wieder einen Rechnungsdruck "
                       "benötigen, da diese Buchungen sonst als nicht abgerechnet gelten und keine Rechnungsnummer "
                       "haben.\n\nSoll eine Liste mit den fehlerhaften Buchungen ausgedruckt werden?\n");
    if (dialogs.messageBox(MessageKind::Confirmation, printQuestion, YesNo) == MessageButton::Yes)
        btnPrintClick();
    const QString resetQuestion = QStringLiteral(
        "Achtung! Die Rechnungen werden zurückgesetzt.\n\nSollen die Rechnungen wirklich zurückgesetzt werden?");
    if (dialogs.messageBox(MessageKind::Warning, resetQuestion, YesNo) != MessageButton::Yes || !m_report)
        return;
    m_report->resetInvoices();
    setModalResult(ModalResult::Cancel);
}

/*
 * Fills the list form's roles in the repair dialog it derives from and carries out the reset of
 * invoices. Control runs in a fixed order: an optional printout, a second confirmation, then the
 * reset through report(), which closes the dialog only on success.
 */
#include "billing/InvoiceDupesDialog.h"

#include "ui_InvoiceDupesDialog.h"

#include "billing/QRDupeInvoices.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"

namespace {

// Both questions share this button set, and the code below tests only for Yes.
constexpr int YesNo = buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No);

} // namespace

TInvoiceDupesDialog::TInvoiceDupesDialog(QWidget *owner)
    : TRepairListDialog(owner), m_ui(std::make_unique<Ui::TInvoiceDupesDialog>())
{
    m_ui->setupUi(this);
    setUpList(*m_ui->ListView, *m_ui->btnPrint, *m_ui->Button4);
    connectCommand(m_ui->btnReset, &QPushButton::clicked, this, &TInvoiceDupesDialog::btnResetClick);
}

TInvoiceDupesDialog::~TInvoiceDupesDialog() = default;

QTreeWidget *TInvoiceDupesDialog::ListView() const
{
    return m_ui->ListView;
}

void TInvoiceDupesDialog::btnResetClick()
{
    DialogService &dialogs = DialogService::instance();
    const QString printQuestion =
        QStringLiteral("Diese Liste beinhaltet die Buchungen, die nachträglich manuell wieder einen Rechnungsdruck "
                       "benötigen, da diese Buchungen sonst als nicht abgerechnet gelten und keine Rechnungsnummer "
                       "haben.\n\nSoll eine Liste mit den fehlerhaften Buchungen ausgedruckt werden?\n");
    // Declining the printout does not end the command: the reset question follows either way.
    if (dialogs.messageBox(MessageKind::Confirmation, printQuestion, YesNo) == MessageButton::Yes)
        btnPrintClick();
    const QString resetQuestion = QStringLiteral(
        "Achtung! Die Rechnungen werden zurückgesetzt.\n\nSollen die Rechnungen wirklich zurückgesetzt werden?");
    // The question comes before the check of report(), so a Yes without a report ends here just
    // like a No, and the call below has a report to work on.
    if (dialogs.messageBox(MessageKind::Warning, resetQuestion, YesNo) != MessageButton::Yes || !report())
        return;
    // A reset that failed leaves the list up.
    if (report()->resetInvoices())
        setModalResult(ModalResult::Cancel);
}

#include "billing/WrongNetValuesDialog.h"

#include "ui_WrongNetValuesDialog.h"

#include "billing/IWrongVatRecalculation.h"
#include "billing/QRDupeInvoices.h"
#include "platform/DialogService.h"

namespace {

constexpr int YesNo = buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No);

bool confirmed(const QString &question)
{
    return DialogService::instance().messageBox(MessageKind::Confirmation, question, YesNo) == MessageButton::Yes;
}

} // namespace

TWrongNetValuesDialog::TWrongNetValuesDialog(QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TWrongNetValuesDialog>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->ListView->setColumnWidth(0, 200);
    m_ui->ListView->setColumnWidth(1, 200);
    setButtonModalResult(m_ui->Button4, ModalResult::Ok);
    setCancelButton(m_ui->Button4);
    connect(m_ui->btnPrint, &QPushButton::clicked, this, &TWrongNetValuesDialog::btnPrintClick);
    connect(m_ui->btnReset, &QPushButton::clicked, this, &TWrongNetValuesDialog::btnResetClick);
}

TWrongNetValuesDialog::~TWrongNetValuesDialog() = default;

QTreeWidget *TWrongNetValuesDialog::ListView() const
{
    return m_ui->ListView;
}

QCheckBox *TWrongNetValuesDialog::cbNotNextTime() const
{
    return m_ui->cbNotNextTime;
}

void TWrongNetValuesDialog::btnPrintClick()
{
    if (m_report)
        m_report->printOnDefaultPrinter();
}

void TWrongNetValuesDialog::btnResetClick()
{
    if (!confirmed(QStringLiteral("Haben Sie an eine Datensicherung gedacht?\n\n")) ||
        !confirmed(QStringLiteral("Sollen die Buchungen neu berechnet werden?\n")))
        return;
    if (m_mainForm)
        m_mainForm->recalcNet19();
}

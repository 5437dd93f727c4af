/*
 * Shows the bookings with wrong net values and starts their recalculation on request. List, print
 * and close buttons are handed to the base class; the reset button is handled here and passes the
 * work on to m_mainForm.
 */
#include "billing/WrongNetValuesDialog.h"

#include "ui_WrongNetValuesDialog.h"

#include "billing/IWrongVatRecalculation.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"

namespace {

constexpr int YesNo = buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No);

bool confirmed(const QString &question)
{
    return DialogService::instance().messageBox(MessageKind::Confirmation, question, YesNo) == MessageButton::Yes;
}

} // namespace

TWrongNetValuesDialog::TWrongNetValuesDialog(QWidget *owner)
    : TRepairListDialog(owner), m_ui(std::make_unique<Ui::TWrongNetValuesDialog>())
{
    m_ui->setupUi(this);
    // Needs the widgets that setupUi has just created.
    setUpList(*m_ui->ListView, *m_ui->btnPrint, *m_ui->Button4);
    connectCommand(m_ui->btnReset, &QPushButton::clicked, this, &TWrongNetValuesDialog::btnResetClick);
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

void TWrongNetValuesDialog::btnResetClick()
{
    // The second question appears only after a Yes to the first, the reminder about a backup; any
    // other answer ends here with nothing changed.
    if (!confirmed(QStringLiteral("Haben Sie an eine Datensicherung gedacht?\n\n")) ||
        !confirmed(QStringLiteral("Sollen die Buchungen neu berechnet werden?\n")))
        return;
    if (m_mainForm)
        m_mainForm->recalcNet19();
}

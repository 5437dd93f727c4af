/*
 * Prepares the list and buttons that the derived repair dialogs pass in from their own forms, and
 * forwards the print button to the attached report.
 */
#include "billing/RepairListDialog.h"

#include "billing/QRDupeInvoices.h"
#include "platform/CommandConnect.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int ColumnWidth = 200;

} // namespace

void TRepairListDialog::setUpList(QTreeWidget &list, QPushButton &print, QPushButton &close)
{
    // Freezes the size the form has given the dialog, hence the call after its setup.
    setFixedSize(size());
    list.setColumnWidth(0, ColumnWidth);
    list.setColumnWidth(1, ColumnWidth);
    setButtonModalResult(&close, ModalResult::Ok);
    setCancelButton(&close);
    connectCommand(&print, &QPushButton::clicked, this, &TRepairListDialog::btnPrintClick);
}

void TRepairListDialog::btnPrintClick()
{
    // Without an attached report the button does nothing.
    if (m_report)
        m_report->printOnDefaultPrinter();
}

#pragma once

#include "billing/RepairListDialog.h"

#include <memory>

namespace Ui {
class TInvoiceDupesDialog;
}
class QTreeWidget;

// Lists the bookings that share an invoice number, prints the list and resets those invoices.
// The caller fills the list and the report.
class TInvoiceDupesDialog : public TRepairListDialog {
    Q_OBJECT
public:
    explicit TInvoiceDupesDialog(QWidget *owner = nullptr);
    ~TInvoiceDupesDialog() override;

    QTreeWidget *ListView() const;

public slots:
    void btnResetClick();

private:
    std::unique_ptr<Ui::TInvoiceDupesDialog> m_ui;
};

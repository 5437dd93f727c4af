#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TInvoiceDupesDialog;
}
class QTreeWidget;
class TQRDupeInvoices;

// Lists the bookings that share an invoice number, prints the list and resets those invoices.
// The caller fills the list and the report.
class TInvoiceDupesDialog : public ModalDialog {
    Q_OBJECT
public:
    explicit TInvoiceDupesDialog(QWidget *owner = nullptr);
    ~TInvoiceDupesDialog() override;

    // Not owned.
    void setReport(TQRDupeInvoices *report) { m_report = report; }
    QTreeWidget *ListView() const;

public slots:
    void btnPrintClick();
    void btnResetClick();

private:
    std::unique_ptr<Ui::TInvoiceDupesDialog> m_ui;
    TQRDupeInvoices *m_report = nullptr;
};

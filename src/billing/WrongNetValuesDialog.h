#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TWrongNetValuesDialog;
}
class IWrongVatRecalculation;
class QCheckBox;
class QTreeWidget;
class TQRDupeInvoices;

// Lists the bookings from 2007 on whose VAT rate is not 19 %, prints the list and starts the main
// window's recalculation of them. The caller fills the list and the report and reads
// cbNotNextTime after the dialog closed.
class TWrongNetValuesDialog : public ModalDialog {
    Q_OBJECT
public:
    explicit TWrongNetValuesDialog(QWidget *owner = nullptr);
    ~TWrongNetValuesDialog() override;

    // Neither is owned.
    void setReport(TQRDupeInvoices *report) { m_report = report; }
    void setMainForm(IWrongVatRecalculation *mainForm) { m_mainForm = mainForm; }
    QTreeWidget *ListView() const;
    QCheckBox *cbNotNextTime() const;

public slots:
    void btnPrintClick();
    void btnResetClick();

private:
    std::unique_ptr<Ui::TWrongNetValuesDialog> m_ui;
    TQRDupeInvoices *m_report = nullptr;
    IWrongVatRecalculation *m_mainForm = nullptr;
};

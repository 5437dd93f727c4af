#pragma once

#include "billing/RepairListDialog.h"

#include <memory>

namespace Ui {
class TWrongNetValuesDialog;
}
class IWrongVatRecalculation;
class QCheckBox;
class QTreeWidget;

// Lists the bookings from 2007 on whose VAT rate is not 19 %, prints the list and starts the main
// window's recalculation of them. The caller fills the list and the report and reads
// cbNotNextTime after the dialog closed.
class TWrongNetValuesDialog : public TRepairListDialog {
    Q_OBJECT
public:
    explicit TWrongNetValuesDialog(QWidget *owner = nullptr);
    ~TWrongNetValuesDialog() override;

    // Not owned.
    void setMainForm(IWrongVatRecalculation *mainForm) { m_mainForm = mainForm; }
    QTreeWidget *ListView() const;
    QCheckBox *cbNotNextTime() const;

public slots:
    void btnResetClick();

private:
    std::unique_ptr<Ui::TWrongNetValuesDialog> m_ui;
    IWrongVatRecalculation *m_mainForm = nullptr;
};

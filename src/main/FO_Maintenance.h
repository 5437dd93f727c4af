#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TMaintenanceForm;
}

// The maintenance window "Brelvo Wartung", shown instead of the program when it cannot or shall
// not start normally; the program ends when it closes. For now it tells where the connection
// settings are kept.
class TMaintenanceForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TMaintenanceForm(QWidget *owner = nullptr);
    ~TMaintenanceForm() override;

public slots:
    void Button3Click();

private:
    std::unique_ptr<Ui::TMaintenanceForm> m_ui;
};

// The maintenance window while it is shown; null otherwise.
extern TMaintenanceForm *MaintenanceForm;

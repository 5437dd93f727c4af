#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TMaintenanceForm;
}
class TAEinstellungen;

// The maintenance window "Brelvo Wartung", shown instead of the program when it cannot or shall
// not start normally; the program ends when it closes. It holds the full settings frame, through
// which the connection entries are repaired and the database tools reached, and writes the
// database schema of a dialect into a file.
class TMaintenanceForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TMaintenanceForm(QWidget *owner = nullptr);
    ~TMaintenanceForm() override;

    TAEinstellungen *settingsFrame() const { return m_settingsFrame; }

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    std::unique_ptr<Ui::TMaintenanceForm> m_ui;
    TAEinstellungen *m_settingsFrame = nullptr; // a child of Panel1
};

// The maintenance window while it is shown; null otherwise.
extern TMaintenanceForm *MaintenanceForm;

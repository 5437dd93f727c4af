#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TTransferData;
}
class QLabel;
class TXPWizardHeader;

// The wait window "Datentransfer", up while a long database or transfer job runs; the caller
// sets its text, shows it, runs the job and hides it. It stays on top unless the caller says
// otherwise, has no close box, and steps aside for any message (see WorkWindows).
class TTransferData : public ModalDialog {
    Q_OBJECT
public:
    explicit TTransferData(QWidget *owner = nullptr);
    ~TTransferData() override;

    // Shown without being modal, the window is on the screen whole before its caller's work
    // starts, which lets no events through to paint it later.
    void setVisible(bool visible) override;

    TXPWizardHeader *XPWizardHeader1() const;
    QLabel *Panel2() const;

private:
    std::unique_ptr<Ui::TTransferData> m_ui;
};

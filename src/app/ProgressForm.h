#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TProgressForm;
}
class QListWidget;
class QProgressBar;
class QPushButton;
class TXPWizardHeader;

// The progress window of long batch jobs: a log list and a progress bar, driven by the caller
// through its controls; "OK" (also Escape) closes it with 1 once the caller enables it. It stays
// on top, has no close box, and steps aside for any message shown while it is not modal.
class TProgressForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget *parent = nullptr);
    ~TProgressForm() override;

    // Shown without being modal, the window is on the screen whole before its caller's work
    // starts, which lets no events through to paint it later.
    void setVisible(bool visible) override;

    TXPWizardHeader *Header() const;
    QListWidget *ListView() const;
    QProgressBar *ProgressBar() const;
    QPushButton *btnOk() const;

private:
    std::unique_ptr<Ui::TProgressForm> m_ui;
};

#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TEditForm;
}
class QLineEdit;

// The one-line entry of a list entry's name: a small tool window without a title. It has no
// behaviour of its own; its creator fills and reads EDIT.
class TEditForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TEditForm(QWidget *owner = nullptr);
    ~TEditForm() override;

    QLineEdit *EDIT() const;

private:
    std::unique_ptr<Ui::TEditForm> m_ui;
};

#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TChooseDocumentForm;
}
class QTreeWidget;

// Lets the user pick one of several templates of a type that a print command found. The caller
// fills LV (name; source "GL" or "VO"; path), selects the first row, shows the dialog and takes
// the row selected afterwards, however the dialog was closed.
class TChooseDocumentForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TChooseDocumentForm(QWidget *owner = nullptr);
    ~TChooseDocumentForm() override;

    QTreeWidget *LV() const;

private:
    std::unique_ptr<Ui::TChooseDocumentForm> m_ui;
};

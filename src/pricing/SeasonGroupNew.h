#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TSeasonGroupNew;
}
class LabeledEdit;

// Asks for the name of a new season group: "Hinzufügen" closes with OK, "Abbrechen" and Escape
// with Cancel. The caller checks and stores the name.
class TSeasonGroupNew : public ModalDialog {
    Q_OBJECT
public:
    explicit TSeasonGroupNew(QWidget *owner = nullptr);
    ~TSeasonGroupNew() override;

    LabeledEdit *edtGroupName() const;

private:
    std::unique_ptr<Ui::TSeasonGroupNew> m_ui;
};

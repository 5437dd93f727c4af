#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TSeasonGroupNew;
}
class LabeledEdit;

// Asks for the name of a new season group: "Hinzufügen" closes with OK once the caller's check
// (setOkCheck) has stored the name, "Abbrechen" and Escape with Cancel.
class TSeasonGroupNew : public ModalDialog {
    Q_OBJECT
public:
    explicit TSeasonGroupNew(QWidget *owner = nullptr);
    ~TSeasonGroupNew() override;

    LabeledEdit *edtGroupName() const;

private:
    std::unique_ptr<Ui::TSeasonGroupNew> m_ui;
};

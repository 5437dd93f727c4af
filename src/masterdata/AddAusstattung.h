#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TAddAusstattung;
}
class QLineEdit;
class QPushButton;

// Edits one equipment entry's name and description; "Hinzufügen" (or "Übernehmen") closes with
// OK. The opener sets caption, button text and fields, and checks what comes back.
class TAddAusstattung : public ModalDialog {
    Q_OBJECT
public:
    explicit TAddAusstattung(QWidget *owner = nullptr);
    ~TAddAusstattung() override;

    QLineEdit *AusstattungEdit() const;
    QLineEdit *BeschreibungEdit() const;
    QPushButton *ButtonAdd() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TAddAusstattung> m_ui;
};

#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TTaxSaisonAdd;
}
class QKeyEvent;
class QLineEdit;

// Asks for the name and start (day and month) of a new tax season. The module checks and adds
// the season on Ok (setOkCheck); a refused input keeps the dialog open as typed.
class TTaxSaisonAdd : public ModalDialog {
    Q_OBJECT
public:
    explicit TTaxSaisonAdd(QWidget *owner = nullptr);
    ~TTaxSaisonAdd() override;

    // The group the new season is for, kept for the module that shows the dialog.
    int groupId = -1;

    QString seasonName() const;
    QString dayText() const;
    QString monthText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Both return true when the key was handled here (swallowed or entered by the filter).
    bool EDStartDKeyPress(QKeyEvent &key);
    bool EDStartMKeyPress(QKeyEvent &key);

    std::unique_ptr<Ui::TTaxSaisonAdd> m_ui;
};

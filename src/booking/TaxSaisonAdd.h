#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TTaxSaisonAdd;
}
class QKeyEvent;
class QLineEdit;

#include <functional>

// Asks for the name and start (day and month) of a new tax season. Its Ok button runs the
// module's addition, which checks the input and tells a refusal; a refused input keeps the
// dialog open as typed.
class TTaxSaisonAdd : public ModalDialog {
    Q_OBJECT
public:
    explicit TTaxSaisonAdd(QWidget *owner = nullptr);
    ~TTaxSaisonAdd() override;

    // The group the new season is for, kept for the module that shows the dialog.
    int groupId = -1;

    // Adds the season as entered; false when it refused the input.
    using Addition = std::function<bool()>;
    void setAddition(Addition addition) { m_addition = std::move(addition); }

    QString seasonName() const;
    QString dayText() const;
    QString monthText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Both return true when the key was handled here (swallowed or entered by the filter).
    bool EDStartDKeyPress(QKeyEvent &key);
    bool EDStartMKeyPress(QKeyEvent &key);
    void Button4Click();

    std::unique_ptr<Ui::TTaxSaisonAdd> m_ui;
    Addition m_addition;
};

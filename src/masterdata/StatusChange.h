#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TStatusChange;
}
class QComboBox;
class QLineEdit;

// Shows a guest's status (Edit1, put there by the opener) and lets the user pick or type a new
// one from the list in data/status.txt. After "Ok" Edit1 holds the status to store: the combo's
// text, or the old status when the combo is empty. A typed status joins the list file as soon as
// the combo loses the focus; Ctrl+Space removes the selected one from it.
class TStatusChange : public ModalDialog {
    Q_OBJECT
public:
    explicit TStatusChange(QWidget *owner = nullptr);
    ~TStatusChange() override;

    QLineEdit *Edit1() const;
    QComboBox *ComboBox1() const;

    void Button2Click();
    void Button3Click();
    void ComboBox1Exit();
    void ComboBox1KeyDown(Qt::KeyboardModifiers modifiers, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TStatusChange> m_ui;
    QString m_statusFile;
};

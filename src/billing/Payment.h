#pragma once

#include "widgets/ModalDialog.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TPayment;
}
class QComboBox;
class QDateEdit;
class QLineEdit;
struct TypedNumberField;

// "Zahlung": one payment of a guest (amount, voucher number, date, method). OK is refused while the
// amount is not a number in the workstation's format; the dialog writes nothing to the database,
// the caller reads the fields after the OK result.
// The methods of payment are a list the user grows by typing and shortens with Ctrl+Space.
class TPayment : public ModalDialog {
    Q_OBJECT
public:
    explicit TPayment(QWidget *owner = nullptr);
    ~TPayment() override;

    QLineEdit *AMOUNT() const;
    // The accepted amount as the program writes amounts ("0.00").
    QString amount() const;
    QLineEdit *VOUCHERNR() const;
    QDateEdit *DATE() const;
    QComboBox *METHODOFPAYMENT() const;

    // The list of payment methods, data/zahl_art.txt in the program folder.
    static QString methodsFile();

    void METHODOFPAYMENTExit();
    void METHODOFPAYMENTKeyDown(Qt::KeyboardModifiers modifiers, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TypedNumberField amountField() const;

    std::unique_ptr<Ui::TPayment> m_ui;
};

// The payment entry the booking dialog opens: the dialog's four fields handed back, the amount as
// the program writes amounts.
#include "billing/Invoice.h"

#include "billing/Payment.h"
#include "platform/CivilTime.h"
#include "widgets/ModalResult.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

std::optional<PaymentEntry> Invoice::enterPayment(QWidget *owner, int64_t today)
{
    TPayment dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Zahlung hinzufügen"));
    dialog.DATE()->setDate(civilDate(today));
    if (dialog.showModal() != ModalResult::Ok)
        return std::nullopt;
    return PaymentEntry{dialog.amount(), dialog.VOUCHERNR()->text(), civilSecondsOf(dialog.DATE()->date()),
                        dialog.METHODOFPAYMENT()->currentText()};
}

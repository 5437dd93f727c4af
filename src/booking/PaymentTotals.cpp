#include "booking/PaymentTotals.h"

#include "booking/AmountText.h"

PaymentTotals paymentTotals(const QString &amount, const QStringList &paymentAmounts)
{
    // Summed in double: a single-precision sum loses cents once the payments pass 131072.
    double paid = 0;
    for (const QString &payment : paymentAmounts)
        paid += AmountText::read(payment);
    return {AmountText::write(paid), AmountText::write(AmountText::read(amount) - paid)};
}

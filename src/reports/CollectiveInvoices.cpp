#include "reports/CollectiveInvoices.h"

#include "app/Conversions.h"
#include "platform/AmountCents.h"
#include "platform/NumberFormat.h"

namespace {

bool namesInvoice(const QString &invoice)
{
    return !invoice.isEmpty() && invoice != u"0";
}

qint64 cents(const QString &amount)
{
    return centsHalfEven(SafeStrToFloat(amount, 0));
}

} // namespace

CollectiveInvoices::CollectiveInvoices(const BookingMap &bookings)
{
    QMap<QString, QString> firstBooking;
    for (auto entry = bookings.cbegin(); entry != bookings.cend(); ++entry) {
        const QString &invoice = entry->iid;
        if (!namesInvoice(invoice))
            continue;
        if (firstBooking.contains(invoice))
            m_holders.insert(invoice, firstBooking.value(invoice));
        else
            firstBooking.insert(invoice, entry.key());
    }
}

bool CollectiveInvoices::showsPayments(const QString &invoice, const QString &bookingKey) const
{
    const auto holder = m_holders.constFind(invoice);
    return holder == m_holders.cend() || *holder == bookingKey;
}

void CollectiveInvoices::settleRemainingAmounts(BookingMap &bookings) const
{
    for (auto holder = m_holders.cbegin(); holder != m_holders.cend(); ++holder) {
        const QString &invoice = holder.key();
        qint64 ownRemainders = 0;
        for (BookingEntry &entry : bookings) {
            if (entry.iid != invoice)
                continue;
            ownRemainders += cents(entry.remAmount);
            entry.remAmount = NumberFormat::twoDecimals(0);
        }
        BookingEntry &shown = bookings[*holder];
        const QString &kept = shown.invoiceRemaining;
        shown.remAmount =
            NumberFormat::twoDecimals(static_cast<double>(kept.isEmpty() ? ownRemainders : cents(kept)) / 100);
    }
}

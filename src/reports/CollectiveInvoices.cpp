/*
 * Groups bookings by the invoice they carry, keeps the groups of two or more, and gives each group
 * one common remaining amount. The stored keys are later looked up in both maps of the payment
 * list, so that list must come from the same bookings. Sums run in whole cents.
 */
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
    QMap<QString, QStringList> byInvoice;
    for (auto entry = bookings.cbegin(); entry != bookings.cend(); ++entry) {
        if (namesInvoice(entry->iid))
            byInvoice[entry->iid] << entry.key();
    }
    for (auto invoice = byInvoice.cbegin(); invoice != byInvoice.cend(); ++invoice) {
        if (invoice->size() > 1)
            m_bookings.insert(invoice.key(), *invoice);
    }
}

void CollectiveInvoices::settleRemainingAmounts(PaymentList &list) const
{
    for (const QStringList &keys : m_bookings) {
        // What remains with any one of them holding: its payments of the invoice count once.
        qint64 ownRemainders = cents(list.asHolder[keys.first()].remAmount);
        // The first booking counts as holder, the others do not: 10,00 and 5,00 make 1500 cents.
        for (const QString &key : keys.mid(1))
            ownRemainders += cents(list.bookings[key].remAmount);
        const QString &kept = list.bookings[keys.first()].invoiceRemaining;
        const QString shown =
            NumberFormat::twoDecimals(static_cast<double>(kept.isEmpty() ? ownRemainders : cents(kept)) / 100);
        // Writing starts only after the sum is read, and every booking gets both values, so any of
        // them can become the holder later.
        for (const QString &key : keys) {
            list.asHolder[key].remAmount = shown;
            list.bookings[key].remAmount = NumberFormat::twoDecimals(0);
        }
    }
}

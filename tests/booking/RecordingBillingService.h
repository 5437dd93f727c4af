#pragma once

#include "booking/IBillingService.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

// Records what the booking side asked of billing; an invoice request answers with the id set,
// the payment dialog with the entry set.
class RecordingBillingService : public IBillingService {
public:
    void updateInvoicePayments(const QString &invoiceId) override
    {
        paymentUpdates.append(invoiceId);
        calls.append(QStringLiteral("update ") + invoiceId);
        if (whilePaymentsUpdate)
            whilePaymentsUpdate(invoiceId);
    }
    QString createInvoice(const QString &bookingId) override
    {
        invoicedBookings.append(bookingId);
        calls.append(QStringLiteral("create ") + bookingId);
        return invoiceIdToGive;
    }
    std::optional<PaymentEntry> enterPayment(QWidget *owner, int64_t today) override
    {
        paymentDialogs.append({owner, today});
        calls.append(QStringLiteral("payment dialog"));
        return paymentToEnter;
    }

    QStringList paymentUpdates;
    QStringList invoicedBookings;
    // Both kinds of request in their order: "update <invoice id>", "create <booking id>".
    QStringList calls;
    QString invoiceIdToGive;
    // The payment dialog's openings (owner, day) and what it answers: nothing stands for Cancel.
    QList<std::pair<QWidget *, int64_t>> paymentDialogs;
    std::optional<PaymentEntry> paymentToEnter;
    // Runs inside a recalculation, between its load and its save: a test acts there as another
    // workstation would.
    std::function<void(const QString &)> whilePaymentsUpdate;
};

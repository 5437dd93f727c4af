#pragma once

#include "booking/IBillingService.h"

#include <QStringList>

// Records what the booking side asked of billing; an invoice request answers with the id set.
class RecordingBillingService : public IBillingService {
public:
    void updateInvoicePayments(const QString &invoiceId) override
    {
        paymentUpdates.append(invoiceId);
        calls.append(QStringLiteral("update ") + invoiceId);
    }
    QString createInvoice(const QString &bookingId) override
    {
        invoicedBookings.append(bookingId);
        calls.append(QStringLiteral("create ") + bookingId);
        return invoiceIdToGive;
    }

    QStringList paymentUpdates;
    QStringList invoicedBookings;
    // Both kinds of request in their order: "update <invoice id>", "create <booking id>".
    QStringList calls;
    QString invoiceIdToGive;
};

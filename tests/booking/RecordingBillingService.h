#pragma once

#include "booking/IBillingService.h"

#include <QStringList>

// Records what the booking side asked of billing.
class RecordingBillingService : public IBillingService {
public:
    void updateInvoicePayments(const QString &invoiceId) override { paymentUpdates.append(invoiceId); }

    QStringList paymentUpdates;
};

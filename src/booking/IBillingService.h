#pragma once

#include <QString>

// What the booking side asks of billing. The program implements it with the guest invoice.
class IBillingService {
public:
    virtual ~IBillingService() = default;

    // Recomputes PAYMENTS_VAL and REM_AMOUNT of the guest invoice from the payments stored for it.
    virtual void updateInvoicePayments(const QString &invoiceId) = 0;
};

#pragma once

#include <QString>

// What the booking side asks of billing. The program implements it with the guest invoice.
class IBillingService {
public:
    virtual ~IBillingService() = default;

    // Recomputes PAYMENTS_VAL and REM_AMOUNT of the guest invoice from the payments stored for it.
    virtual void updateInvoicePayments(const QString &invoiceId) = 0;
    // Invoices the booking when it has no invoice yet, or recomputes the invoice of a booking
    // imported with the marker "OLDBOOKING". The id of the invoice written; empty when none was
    // (already invoiced, no number to be had, or another workstation was quicker).
    virtual QString createInvoice(const QString &bookingId) = 0;
};

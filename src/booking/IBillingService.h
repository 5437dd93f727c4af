#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// One payment as the user typed it in the payment dialog; the texts are taken unchanged.
struct PaymentEntry {
    QString amount;
    QString voucherNumber;
    int64_t date = 0; // civil seconds of the chosen day at 00:00
    QString method;
};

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
    // The payment dialog over the owner, captioned "Zahlung hinzufügen" and opened on the given
    // day (civil seconds): what was typed after OK, nothing after any other close. It stores
    // nothing in the database.
    virtual std::optional<PaymentEntry> enterPayment(QWidget *owner, int64_t today) = 0;
};

#pragma once

#include <QString>
#include <functional>

class Clock;
class KxSQL;

// The cancellation of a booking's guest invoice: the invoice row is marked cancelled and kept
// with its numbers, the booking loses its invoice number, and the invoice's payments go back to
// the bookings they came from and are freed from the invoice.
//
// All of it is written in one transaction whose first write takes the invoice off the booking
// only while the booking still carries the invoice read before: when another workstation has
// re-invoiced or cancelled it meanwhile, nothing is written. The booking's and the invoice's
// updates are under the one row rule: when another workstation deleted either, nothing is written
// either, and the caller tells which record is gone.
class InvoiceCancellation {
public:
    enum class Result {
        Cancelled,
        AlreadyCancelled, // the booking carried no invoice when it was read
        BookingGone,      // there is no booking of that id (deleted meanwhile)
        InvoiceGone,      // the booking's invoice row was deleted meanwhile
        ChangedElsewhere, // another workstation re-invoiced or cancelled it since the read
        Failed,           // a statement failed, the read included; the connection's error handler reported it
    };
    // What happened, and the invoice cancelled (-1 unless one was).
    struct Outcome {
        Result result = Result::Failed;
        int invoiceId = -1;
    };

    // A global or rental object's template: its path (empty without one) and number of copies.
    struct DocumentTemplate {
        QString path;
        int copies = 0;
    };

    InvoiceCancellation(KxSQL &sql, const Clock &clock);

    // Cancels the invoice of the booking with the reason; the reason's line breaks are CR LF.
    Outcome cancel(int bookingId, const QString &reason);

    // The template of the type: the rental object's own list first (the last matching entry's
    // path; copies from the last matching entry that gives any), else the global one.
    DocumentTemplate findDocument(const QString &rentObjectName, const QString &documentType);

    // Called between the read of the booking and the first write; a test acts there as another
    // workstation would.
    void setBeforeClaimHook(std::function<void()> hook) { m_beforeClaim = std::move(hook); }

private:
    struct BookingRead {
        bool readable = false;
        bool found = false;
        QString invoiceId; // as stored; empty for NULL
    };
    BookingRead readBooking(int bookingId);
    // Takes the invoice off the booking while it still carries the one read.
    Result claim(int bookingId, const QString &invoiceRead);
    Result markCancelled(int invoiceId, int bookingId, const QString &reason);
    void returnPayments(int invoiceId);
    void findOwnTemplate(const QString &rentObjectName, const QString &documentType, DocumentTemplate &found);
    void findGlobalTemplate(const QString &documentType, DocumentTemplate &found);

    KxSQL &m_sql;
    const Clock &m_clock;
    std::function<void()> m_beforeClaim;
};

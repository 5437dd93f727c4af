#pragma once

#include "billing/InvoiceSums.h"
#include "booking/IBillingService.h"
#include "db/RecordUpdate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Clock;
class CompanyRecords;
class IdSource;
class KxSQL;

// The guest invoice: sums bookings into one row of table ai, numbers a new invoice twice (counter
// "AI" across the database, "AI_" + company within the issuing company), writes the number into
// the bookings, moves their payments onto the invoice and keeps its paid and remaining amounts.
//
// An invoice is a legal document, so a number is given once and never twice, also when two
// workstations invoice one booking at the same moment: the numbers are drawn before the write,
// outside any transaction of the main connection, and the write claims the bookings with a
// condition on what was read before, in one transaction. When the claim does not take every
// booking read, another workstation was quicker: nothing is written, and the numbers drawn stay
// unused (a gap, never a repeat).
//
// Callers make the object for one invoicing step; the invoice id tells whether it wrote one.
// For the booking dialog it also opens the entry of a guest's payment, which it leaves to the
// booking to store.
class Invoice : public IBillingService {
public:
    // Where writeInvoice stands; a test may act there as another workstation would.
    enum class WriteStage {
        NumbersDrawn, // bookings read and numbers drawn, no transaction yet
        Claiming,     // transaction begun, before the bookings are claimed
        Claimed,      // bookings claimed, nothing else written yet
    };
    using StageHook = std::function<void(WriteStage)>;

    // Statements run on the main connection, numbers come from the counters.
    Invoice(KxSQL &sql, IdSource &counters, const CompanyRecords &companies, const Clock &clock,
            QString invoiceId = QString());

    // Nothing for an empty id or "0"; otherwise invoices the one booking.
    QString createInvoice(const QString &bookingId) override;
    // Invoices the bookings (one invoice for all) that have none yet or carry "OLDBOOKING". A booking
    // (or its invoice) deleted at another workstation is told as deleted, with nothing written; a
    // booking another workstation invoiced first is left to it, untold.
    QString createInvoice(const QStringList &bookingIds);
    // Invoices the bookings; with recalc every listed booking is taken, whatever its state, and
    // an invoice it already has is recomputed with its numbers and date kept. Inside a caller's
    // transaction no number is drawn, so a booking that would need a new invoice gets none.
    // The claim of the bookings and the recomputed invoice's update are under the one row rule,
    // untold: DeletedElsewhere, with nothing written, when a booking or the invoice's row was
    // deleted at another workstation; Written when an invoice was written, else Refused.
    RecordWrite writeInvoice(const QStringList &bookingIds, bool recalc);
    // Moves the payments of the bookings that carry the invoice onto it.
    void assignPayments(const QString &invoiceId);
    // Writes PAYMENTS_VAL and REM_AMOUNT of the object's invoice; nothing without one.
    void updatePayments();
    void updateInvoicePayments(const QString &invoiceId) override;
    // The payment dialog TPayment for the booking dialog; the entry is stored by the caller.
    std::optional<PaymentEntry> enterPayment(QWidget *owner, int64_t today) override;

    // The invoice written by the last call, or given to the constructor; empty when none.
    const QString &invoiceId() const { return m_invoiceId; }
    // What the last createInvoice came to: DeletedElsewhere has been told to the user.
    RecordWrite created() const { return m_created; }
    void setStageHook(StageHook hook) { m_stageHook = std::move(hook); }

private:
    // What the read before the write found: the bookings' ids, and the invoice and company of
    // the last of them.
    struct Selection {
        QList<qint64> bookingIds;
        QString invoiceId;
        QString companyId;
    };
    // The invoice's numbers; a new invoice has its company number, a recomputed one keeps its.
    struct Numbers {
        qint64 invoiceId = 0;
        std::optional<qint64> companyInvoiceId;
    };

    Selection readBookings(const QString &condition);
    // The numbers of the invoice the bookings read go to; nothing when none can be had here.
    std::optional<Numbers> numbersFor(const Selection &read, const QString &companyId);
    std::optional<Numbers> drawNumbers(const QString &companyId);
    // Takes the bookings read, as long as their invoice is still the one read: Written when every
    // one of them was taken, DeletedElsewhere when one of them is gone, else ChangedElsewhere
    // (another workstation invoiced them first). Untold.
    RecordWrite claim(const Selection &read, qint64 invoiceId);
    void sumBookings(const QList<qint64> &bookingIds);
    RecordWrite storeInvoice(const Numbers &numbers, const QString &companyId);
    void insertInvoice(const Numbers &numbers, const QString &companyId);
    RecordWrite updateInvoice(qint64 invoiceId, const QString &companyId);
    void stage(WriteStage reached) const;

    KxSQL &m_sql;
    IdSource &m_counters;
    const CompanyRecords &m_companies;
    const Clock &m_clock;
    InvoiceSums m_sums;
    // The invoice's computed column values, and the snapshots and amounts of the last booking read.
    InvoiceSums::Values m_values;
    InvoiceSums::Values m_booking;
    QString m_invoiceId;
    // The table of the record found deleted by the last write, and what the last createInvoice did.
    DBTable m_deleted = DBTables::AS;
    RecordWrite m_created = RecordWrite::Refused;
    StageHook m_stageHook;
};

/*
 * Connects the batch runs to the billing, calculation and owner settlement classes.
 * rewriteBooking() puts one booking's recalculation and the steps around it into a transaction,
 * and rewriteDocuments() can then renew the documents the row names. Both work through the
 * interface, so they do not depend on the program's own implementation.
 */
#include "main/BookingRewrite.h"

#include "app/AppGlobals.h"
#include "db/KxSqlTransaction.h"
#include "main/BatchRun.h"
#include "main/OldBookingConversion.h"

ProgramBookingRewrite::ProgramBookingRewrite(KxSQL &sql, TAppGlobals &globals, const Clock &clock)
    : m_sql(sql), m_globals(globals), m_clock(clock),
      m_ownerStatements(sql, m_noNumbers, globals.companyRecords(), clock, oldBookingConversion())
{
}

Invoice ProgramBookingRewrite::freshInvoice()
{
    // A new object for each call, so no invoice state passes from one booking to the next.
    return Invoice(m_sql, m_noNumbers, m_globals.companyRecords(), m_clock);
}

BookingSaveResult ProgramBookingRewrite::recalculate(const QString &bookingId)
{
    // Declared before the calculator that uses it, so it is destroyed after it.
    Invoice billing = freshInvoice();
    BookingCalc calc(m_sql, m_globals, billing, bookingId, nullptr);
    return calc.save(1);
}

void ProgramBookingRewrite::recreateInvoice(const QString &bookingId)
{
    Invoice invoice = freshInvoice();
    invoice.createInvoice(bookingId);
    invoice.updatePayments();
}

void ProgramBookingRewrite::rewriteInvoice(const QString &bookingId)
{
    freshInvoice().writeInvoice({bookingId}, true);
}

void ProgramBookingRewrite::rewriteOwnerStatement(const QString &bookingId)
{
    m_ownerStatements.recalculate(bookingId);
}

bool rewriteBooking(KxSQL &sql, IBookingRewrite &rewrite, const QString &bookingId, const BookingRewriteSteps &steps)
{
    KxSqlTransaction transaction(sql, TransactionMode::Write);
    if (!transaction.isActive())
        return false;
    // An unset step is skipped and counts as successful.
    if (steps.beforeRecalculation && !steps.beforeRecalculation())
        return false;
    switch (rewrite.recalculate(bookingId)) {
    case BookingSaveResult::Saved:
    case BookingSaveResult::Deleted: // nothing left to recalculate; the steps after it still run
        break;
    case BookingSaveResult::ChangedElsewhere:
        // Returns without a commit, so what beforeRecalculation wrote is undone as well, yet the
        // run may go on.
        return true;
    case BookingSaveResult::Failed:
        return false;
    }
    if (steps.afterRecalculation && !steps.afterRecalculation())
        return false;
    return transaction.commit();
}

namespace {

bool namesDocument(const QString &id)
{
    return !id.isEmpty() && id != u"0";
}

} // namespace

void rewriteDocuments(IBookingRewrite &rewrite, IBatchRunView &view, const BatchRow &row)
{
    const QString id = QString::number(row.id);
    // A column the run did not read gives an empty text here, so its document is left alone.
    if (namesDocument(row.fields.value(QStringLiteral("INVOICE_ID")))) {
        logRunStep(view, QStringLiteral("Rechnung zur Belegung wird berechnet..."));
        rewrite.rewriteInvoice(id);
    }
    if (namesDocument(row.fields.value(QStringLiteral("OWNER_INVOICE_ID")))) {
        logRunStep(view, QStringLiteral("Eigentümer-Rechnung zur Belegung wird berechnet..."));
        rewrite.rewriteOwnerStatement(id);
    }
}

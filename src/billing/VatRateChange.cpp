/*
 * Writes a new VAT rate to a booking, then recalculates the booking and the documents that hang on
 * it, all inside one transaction. The order carries the result: the rate goes first, the booking
 * is loaded and saved with it, and the guest invoice and owner statement follow. An early return
 * skips the commit, and the Outcome tells which step's record was gone.
 */
#include "billing/VatRateChange.h"

#include "app/IOwnerStatementRecalculation.h"
#include "billing/BillingTables.h"
#include "billing/Invoice.h"
#include "booking/BookingCalc.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"

using namespace DBTables;
using BillingTables::column;
using BillingTables::table;

namespace {

// An empty or "0" document id stands for no document.
bool hasDocument(const QString &id)
{
    return !id.isEmpty() && id != u"0";
}

QString bookingCondition(int bookingId)
{
    return QStringLiteral("WHERE %1=%2").arg(column(AS, "ID")).arg(bookingId);
}

} // namespace

VatRateChange::VatRateChange(KxSQL &sql, TAppGlobals &globals, Invoice &invoice,
                             IOwnerStatementRecalculation &ownerStatements)
    : m_sql(sql), m_globals(globals), m_invoice(invoice), m_ownerStatements(ownerStatements)
{
}

bool VatRateChange::apply(int bookingId, int rate)
{
    return change(bookingId, rate).write == RecordWrite::Written;
}

VatRateChange::Outcome VatRateChange::change(int bookingId, int rate)
{
    // Stands in this scope so that each return before the commit ends it uncommitted, taking back
    // the rate already written.
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!transaction.isActive())
        return {};
    // A booking that is missing is noticed here, before anything is recalculated; AS names the
    // booking itself as the record.
    if (const RecordWrite written = writeRate(bookingId, rate); written != RecordWrite::Written)
        return {written, AS};
    const Documents documents = readDocuments(bookingId);
    if (!documents.found || !recalculateBooking(bookingId))
        return {};
    const QString id = QString::number(bookingId);
    // Each document is recalculated only if the booking refers to one. If its row is gone, the
    // table returned with the answer lets the caller name the right record.
    if (hasDocument(documents.invoiceId) && m_invoice.writeInvoice({id}, true) == RecordWrite::DeletedElsewhere)
        return {RecordWrite::DeletedElsewhere, AI};
    if (hasDocument(documents.ownerInvoiceId) && m_ownerStatements.recalculate(id) == RecordWrite::DeletedElsewhere)
        return {RecordWrite::DeletedElsewhere, OI};
    return {transaction.commit() ? RecordWrite::Written : RecordWrite::Refused};
}

RecordWrite VatRateChange::writeRate(int bookingId, int rate)
{
    return checkRecordWrite(m_sql, [&] {
        return m_sql.Update(table(AS), column(AS, "NET"), QString::number(rate), bookingCondition(bookingId));
    });
}

VatRateChange::Documents VatRateChange::readDocuments(int bookingId)
{
    Documents documents;
    // A failed query and a missing booking both leave found at false, which change treats as a
    // refusal.
    if (!m_sql.Select(table(AS), QStringLiteral("*"), bookingCondition(bookingId)) || !m_sql.isDataAvailable())
        return documents;
    documents.found = true;
    documents.invoiceId = m_sql.getDataSet().fieldByName(column(AS, "INVOICE_ID")).asString();
    documents.ownerInvoiceId = m_sql.getDataSet().fieldByName(column(AS, "OWNER_INVOICE_ID")).asString();
    return documents;
}

bool VatRateChange::recalculateBooking(int bookingId)
{
    // Works on the same connection as writeRate, so load already reads the new rate; reCalc needs
    // the loaded booking, and save must come last.
    BookingCalc calc(m_sql, m_globals, m_invoice, QString::number(bookingId));
    calc.load();
    calc.reCalc();
    return calc.save(1, SaveMode::Overwrite) == BookingSaveResult::Saved;
}

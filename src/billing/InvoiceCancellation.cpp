/*
 * Cancels the guest invoice of one booking and looks up the document template that goes with a
 * rental object and document type. A cancellation reads the booking first, then opens a
 * transaction in which it takes the number off the booking, marks the invoice row and releases the
 * payments, in that order. Each step reports through Result, where Cancelled means that the next
 * step may run; any other value ends the work before the commit. The template search is separate
 * and writes nothing: it tries the rental object's own list and then the global table.
 */
#include "billing/InvoiceCancellation.h"

#include "app/TextHelpers.h"
#include "billing/BillingTables.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordUpdate.h"
#include "platform/Clock.h"
#include "platform/StrToInt.h"

using namespace DBTables;
using BillingTables::column;
using BillingTables::rowId;
using BillingTables::table;

namespace {

// The cancellation keeps this much of the reason.
constexpr qsizetype CancelTextLength = 30;

// The cancellation's answer to an update under the one row rule; gone names the record whose
// row was deleted.
InvoiceCancellation::Result outcomeOf(RecordWrite write, InvoiceCancellation::Result gone)
{
    switch (write) {
    case RecordWrite::Written:
        return InvoiceCancellation::Result::Cancelled;
    case RecordWrite::DeletedElsewhere:
        return gone;
    case RecordWrite::ChangedElsewhere:
        return InvoiceCancellation::Result::ChangedElsewhere;
    case RecordWrite::Refused:
        break;
    }
    return InvoiceCancellation::Result::Failed;
}

} // namespace

InvoiceCancellation::InvoiceCancellation(KxSQL &sql, const Clock &clock) : m_sql(sql), m_clock(clock) {}

InvoiceCancellation::Outcome InvoiceCancellation::cancel(int bookingId, const QString &reason)
{
    const BookingRead booking = readBooking(bookingId);
    if (!booking.readable)
        return {Result::Failed};
    if (!booking.found)
        return {Result::BookingGone};
    // NULL and text that is no number become -1, so the invoice steps below run for a positive
    // number alone.
    const int invoiceId = booking.invoiceId.isEmpty() ? -1 : SafeStrToInt(booking.invoiceId, -1);
    if (m_beforeClaim)
        m_beforeClaim();

    KxSqlTransaction transaction(m_sql);
    if (!transaction.isActive())
        return {Result::Failed};
    // Has to be the first write: its condition on the number read shows whether the booking is
    // still as it was, before the invoice and payments are touched.
    if (const Result claimed = claim(bookingId, booking.invoiceId); claimed != Result::Cancelled)
        return {claimed};
    if (invoiceId > 0) {
        if (const Result marked = markCancelled(invoiceId, bookingId, reason); marked != Result::Cancelled)
            return {marked};
        returnPayments(invoiceId);
    }
    if (!transaction.commit())
        return {Result::Failed};
    // A booking read with NULL or 0 gets this far too: the claim has written 0, the invoice steps
    // were skipped, and the commit stands although the answer is AlreadyCancelled.
    if (invoiceId <= 0)
        return {Result::AlreadyCancelled};
    return {Result::Cancelled, invoiceId};
}

InvoiceCancellation::BookingRead InvoiceCancellation::readBooking(int bookingId)
{
    BookingRead booking;
    const QString fields = column(AS, "ID") + u',' + column(AS, "INVOICE_ID");
    if (!m_sql.Select(table(AS), fields, QStringLiteral("WHERE %1=%2").arg(column(AS, "ID")).arg(bookingId)))
        return booking;
    // Set apart from found, so that cancel can tell a failed read (Failed) from a booking that
    // does not exist (BookingGone).
    booking.readable = true;
    if (!m_sql.isDataAvailable())
        return booking;
    booking.found = true;
    booking.invoiceId = m_sql.getDataSet().fieldByName(column(AS, "INVOICE_ID")).asString();
    return booking;
}

InvoiceCancellation::Result InvoiceCancellation::claim(int bookingId, const QString &invoiceRead)
{
    const QString invoice = column(AS, "INVOICE_ID");
    // NULL needs its own test, as a comparison with = never matches it in SQL.
    QString stillRead = invoice + QStringLiteral(" IS NULL");
    if (!invoiceRead.isEmpty()) {
        const std::optional<qint64> number = rowId(invoiceRead);
        if (!number)
            return Result::AlreadyCancelled;
        // For booking 12 read with invoice 57 the update asks for ID 12 and INVOICE_ID 57. If
        // another workstation has put 60 there meanwhile, no row matches and the booking keeps its
        // 60.
        stillRead = invoice + u'=' + QString::number(*number);
    }
    const auto takeOff = [&] {
        return m_sql.Update(table(AS), invoice, QStringLiteral("0"),
                            QStringLiteral("WHERE %1=%2 AND %3").arg(column(AS, "ID")).arg(bookingId).arg(stillRead));
    };
    return outcomeOf(checkLoadedRecordWrite(m_sql, AS, bookingId, takeOff), Result::BookingGone);
}

InvoiceCancellation::Result InvoiceCancellation::markCancelled(int invoiceId, int bookingId, const QString &reason)
{
    const auto mark = [&] {
        // The reason is cut to its first 30 characters, and a CR LF line break uses up two of
        // them. The invoice's own numbers and amounts are not among the columns written.
        return m_sql.Update(
            table(AI),
            {column(AI, "CANCEL_BOOKINGS"), column(AI, "CANCEL_TEXT"),
             QStringLiteral("N:") + column(AI, "CANCEL_DATE")},
            {QString::number(bookingId), reason.left(CancelTextLength), QString::number(m_clock.civilSeconds())},
            QStringLiteral("WHERE %1=%2").arg(column(AI, "ID")).arg(invoiceId));
    };
    return outcomeOf(checkRecordWrite(m_sql, mark), Result::InvoiceGone);
}

void InvoiceCancellation::returnPayments(int invoiceId)
{
    const QString ofInvoice = QStringLiteral("WHERE %1=%2").arg(column(PA, "INVOICE_ID")).arg(invoiceId);
    // Has to run before INVOICE_ID is reset at the end, because the same condition would then no
    // longer find these payments.
    if (!m_sql.Select(table(PA), column(PA, "ID") + u',' + column(PA, "OLD_ASSIGNMENT_ID"), ofInvoice))
        return;
    // The payments that came from a booking go back to it.
    QList<std::pair<qint64, qint64>> returned;
    // The rows are gathered into a list first, since the updates that follow run on the same
    // connection object that holds this data set.
    KxDataSet &payments = m_sql.getDataSet();
    for (payments.first(); !payments.eof(); payments.next()) {
        const std::optional<qint64> payment = rowId(payments.fieldByName(column(PA, "ID")).asString());
        const std::optional<qint64> booking = rowId(payments.fieldByName(column(PA, "OLD_ASSIGNMENT_ID")).asString());
        // Payment 8 with old booking 12 gets ASSIGNMENT_ID 12. A payment whose old booking is NULL
        // or 0 is left out here and keeps its ASSIGNMENT_ID.
        if (payment && booking && *booking != 0)
            returned.append({*payment, *booking});
    }
    for (const auto &[payment, booking] : returned) {
        m_sql.Update(table(PA), column(PA, "ASSIGNMENT_ID"), QString::number(booking),
                     QStringLiteral("WHERE %1=%2").arg(column(PA, "ID")).arg(payment));
    }
    // Covers all payments of the invoice, including those without a booking to return to.
    m_sql.Update(table(PA), QStringList{QStringLiteral("N:") + column(PA, "INVOICE_ID")},
                 QStringList{QStringLiteral("0")}, ofInvoice);
}

InvoiceCancellation::DocumentTemplate InvoiceCancellation::findDocument(const QString &rentObjectName,
                                                                        const QString &documentType)
{
    DocumentTemplate found;
    findOwnTemplate(rentObjectName, documentType, found);
    // An own entry with an empty path counts as none. Both searches fill the same result, so a
    // copy count from the own list stays when the global row gives none.
    if (found.path.isEmpty())
        findGlobalTemplate(documentType, found);
    return found;
}

void InvoiceCancellation::findOwnTemplate(const QString &rentObjectName, const QString &documentType,
                                          DocumentTemplate &found)
{
    const QString documents = column(RO, "DOCUMENTS");
    const QString condition = QStringLiteral("WHERE %1=%2 AND %3 != '' AND %3 IS NOT NULL")
                                  .arg(column(RO, "NAME"), m_sql.quotedValue(rentObjectName), documents);
    // Returning with the result untouched leaves the path empty, which sends findDocument on to
    // the global template.
    if (!m_sql.Select(table(RO), column(RO, "NAME") + u',' + documents, condition) || !m_sql.isDataAvailable())
        return;
    TMiniDB list;
    list.WriteRawText(m_sql.getDataSet().fieldByName(documents).asString());
    const QStringList fields = list.GetFieldNamesText();
    const qsizetype type = indexOfIgnoringCase(fields, QStringLiteral("Type"));
    const qsizetype path = indexOfIgnoringCase(fields, QStringLiteral("Pfad"));
    const qsizetype copies = indexOfIgnoringCase(fields, QStringLiteral("Kopien"));
    for (qsizetype row = 0; row < list.GetRecordCount(); ++row) {
        const QStringList record = list.GetRecordText(row);
        // Without a Type column the index is -1 and value() would give an empty text, equal to an
        // empty document type; the first test rules that match out.
        if (type < 0 || record.value(type) != documentType)
            continue;
        // There is no break, so later entries win. With path A and 2 copies followed by path B
        // without a count, the result is path B with 2 copies.
        found.path = record.value(path);
        if (!record.value(copies).isEmpty())
            found.copies = SafeStrToInt(record.value(copies), 0);
    }
}

void InvoiceCancellation::findGlobalTemplate(const QString &documentType, DocumentTemplate &found)
{
    if (!m_sql.Select(table(DC), QStringLiteral("*"),
                      QStringLiteral("WHERE %1=%2").arg(column(DC, "TYPE"), m_sql.quotedValue(documentType))) ||
        !m_sql.isDataAvailable())
        return;
    const KxDataSet &row = m_sql.getDataSet();
    // Takes the path from the row the data set stands on, without stepping through further rows of
    // the same type. A copy count that is no number becomes 0.
    found.path = row.fieldByName(column(DC, "PATH")).asString();
    const QString copies = row.fieldByName(column(DC, "COPYS")).asString();
    if (!copies.isEmpty())
        found.copies = SafeStrToInt(copies, 0);
}

#include "billing/DuplicateInvoiceReset.h"

#include "billing/BillingTables.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "platform/Clock.h"

#include <optional>

using namespace DBTables;
using BillingTables::column;
using BillingTables::table;

const QString DuplicateInvoiceReset::CancelText = QStringLiteral(
    "Der Datenimport vom Brelvo97 zum Brelvo Vurizizara war durch doppelt vergebene Rechnungsnummern fehlerhaft.");

namespace {

// The bookings of each invoice number joined by "," in the order of the rows; the map orders the
// numbers as texts, so "10" comes before "9".
QMap<QString, QString> bookingsByInvoice(const QList<DupeInvoiceRow> &rows)
{
    QMap<QString, QString> bookings;
    for (const DupeInvoiceRow &row : rows) {
        const QString invoice = row.value(QStringLiteral("INVOICE_ID"));
        const QString booking = row.value(QStringLiteral("ID"));
        auto found = bookings.find(invoice);
        if (found == bookings.end())
            bookings.insert(invoice, booking);
        else
            *found += u',' + booking;
    }
    return bookings;
}

} // namespace

DuplicateInvoiceReset::DuplicateInvoiceReset(KxSQL &sql, const Clock &clock) : m_sql(sql), m_clock(clock) {}

RecordWrite DuplicateInvoiceReset::reset(const QList<DupeInvoiceRow> &rows)
{
    // Told once the transaction has ended: no message waits on an open one.
    const RecordWrite written = resetInvoices(bookingsByInvoice(rows));
    tellRecordWrite(AI, written);
    return written;
}

RecordWrite DuplicateInvoiceReset::resetInvoices(const QMap<QString, QString> &bookingsByInvoice)
{
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!transaction.isActive())
        return RecordWrite::Refused;
    for (auto invoice = bookingsByInvoice.cbegin(); invoice != bookingsByInvoice.cend(); ++invoice) {
        // Invoice numbers are whole numbers; no other text reaches a statement.
        const std::optional<qint64> invoiceId = BillingTables::rowId(invoice.key());
        if (!invoiceId)
            continue;
        if (const RecordWrite written = resetInvoice(*invoiceId, invoice.value()); written != RecordWrite::Written)
            return written;
    }
    return transaction.commit() ? RecordWrite::Written : RecordWrite::Refused;
}

RecordWrite DuplicateInvoiceReset::resetInvoice(qint64 invoiceId, const QString &bookings)
{
    const RecordWrite cancelled = checkRecordWrite(m_sql, [&] {
        return m_sql.Update(table(AI),
                            {column(AI, "CANCEL_BOOKINGS"), column(AI, "CANCEL_TEXT"),
                             QStringLiteral("N:") + column(AI, "CANCEL_DATE")},
                            {bookings, CancelText, QString::number(m_clock.civilSeconds())},
                            QStringLiteral("WHERE %1=%2").arg(column(AI, "ID")).arg(invoiceId));
    });
    if (cancelled != RecordWrite::Written)
        return cancelled;
    m_sql.Update(table(AS), column(AS, "INVOICE_ID"), QStringLiteral("0"),
                 QStringLiteral("WHERE %1=%2").arg(column(AS, "INVOICE_ID")).arg(invoiceId));
    // A payment added without a previous booking holds NULL there; it becomes a free payment.
    m_sql.Execute(QStringLiteral("UPDATE %1 SET %2=0, %3=COALESCE(%4,0) WHERE %2=%5")
                      .arg(table(PA), column(PA, "INVOICE_ID"), column(PA, "ASSIGNMENT_ID"),
                           column(PA, "OLD_ASSIGNMENT_ID"))
                      .arg(invoiceId));
    return RecordWrite::Written;
}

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

bool DuplicateInvoiceReset::reset(const QList<DupeInvoiceRow> &rows)
{
    const QMap<QString, QString> bookings = bookingsByInvoice(rows);
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!transaction.isActive())
        return false;
    for (auto invoice = bookings.cbegin(); invoice != bookings.cend(); ++invoice) {
        // Invoice numbers are whole numbers; no other text reaches a statement.
        const std::optional<qint64> invoiceId = BillingTables::rowId(invoice.key());
        if (invoiceId)
            resetInvoice(*invoiceId, invoice.value());
    }
    return transaction.commit();
}

void DuplicateInvoiceReset::resetInvoice(qint64 invoiceId, const QString &bookings)
{
    m_sql.Update(
        table(AI),
        {column(AI, "CANCEL_BOOKINGS"), column(AI, "CANCEL_TEXT"), QStringLiteral("N:") + column(AI, "CANCEL_DATE")},
        {bookings, CancelText, QString::number(m_clock.civilSeconds())},
        QStringLiteral("WHERE %1=%2").arg(column(AI, "ID")).arg(invoiceId));
    m_sql.Update(table(AS), column(AS, "INVOICE_ID"), QStringLiteral("0"),
                 QStringLiteral("WHERE %1=%2").arg(column(AS, "INVOICE_ID")).arg(invoiceId));
    // A payment added without a previous booking holds NULL there; it becomes a free payment.
    m_sql.Execute(QStringLiteral("UPDATE %1 SET %2=0, %3=COALESCE(%4,0) WHERE %2=%5")
                      .arg(table(PA), column(PA, "INVOICE_ID"), column(PA, "ASSIGNMENT_ID"),
                           column(PA, "OLD_ASSIGNMENT_ID"))
                      .arg(invoiceId));
}

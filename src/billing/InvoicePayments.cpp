// The guest invoice: its payments and their sums.
#include "billing/Invoice.h"

#include "app/InvoicePaymentScope.h"
#include "billing/BillingTables.h"
#include "booking/AmountText.h"
#include "booking/InvoiceId.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"

using namespace DBTables;
using BillingTables::column;
using BillingTables::rowId;
using BillingTables::table;

// Moves payments from the invoice's bookings to the invoice itself: their ASSIGNMENT_ID becomes 0
// and their INVOICE_ID the invoice's number. For bookings 3 and 5 the condition is
// ASSIGNMENT_ID='3' OR ASSIGNMENT_ID='5'. An id that yields no row number changes nothing.
void Invoice::assignPayments(const QString &invoiceId)
{
    const std::optional<qint64> invoice = rowId(invoiceId);
    if (!invoice)
        return;
    const QString number = QString::number(*invoice);
    if (!m_sql.Select(table(AS), column(AS, "ID"),
                      QStringLiteral("WHERE %1='%2'").arg(column(AS, "INVOICE_ID"), number)))
        return;
    QStringList terms;
    KxDataSet &bookings = m_sql.getDataSet();
    // All ids are gathered before m_sql is used again for the update.
    for (bookings.first(); !bookings.eof(); bookings.next()) {
        if (const std::optional<qint64> booking = rowId(bookings.fieldByName(column(AS, "ID")).asString()))
            terms << QStringLiteral("%1='%2'").arg(column(PA, "ASSIGNMENT_ID")).arg(*booking);
    }
    // Without bookings there would be no condition to put behind WHERE.
    if (terms.isEmpty())
        return;
    m_sql.Update(table(PA), {column(PA, "ASSIGNMENT_ID"), column(PA, "INVOICE_ID")}, {QStringLiteral("0"), number},
                 QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR ")));
}

// Recomputes both sums from the stored payments instead of adjusting them, so repeated calls give
// the same result.
void Invoice::updatePayments()
{
    if (!namesInvoice(m_invoiceId))
        return;
    const std::optional<qint64> invoice = rowId(m_invoiceId);
    if (!invoice)
        return;
    const QString number = QString::number(*invoice);
    if (!m_sql.Select(table(AI), QStringLiteral("*"), QStringLiteral("WHERE %1='%2'").arg(column(AI, "ID"), number)) ||
        !m_sql.isDataAvailable())
        return;
    // Read before the next Select, which uses the same connection and its data set.
    const double amount = AmountText::read(m_sql.getDataSet().fieldByName(column(AI, "AMOUNT")).asString());
    if (!m_sql.Select(table(PA), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + InvoicePaymentScope::condition(DBAdapter::getInstance(), *invoice)))
        return;
    // For an amount of 100 and payments of 30 and 25, 55 is stored as paid and 45 as remaining.
    // Without payments the full amount remains; overpayment makes the remainder negative.
    double paid = 0;
    KxDataSet &payments = m_sql.getDataSet();
    for (payments.first(); !payments.eof(); payments.next())
        paid += AmountText::read(payments.fieldByName(column(PA, "AMOUNT")).asString());
    m_sql.Update(table(AI), {column(AI, "REM_AMOUNT"), column(AI, "PAYMENTS_VAL")},
                 {AmountText::write(amount - paid), AmountText::write(paid)},
                 QStringLiteral("WHERE %1='%2'").arg(column(AI, "ID"), number));
}

void Invoice::updateInvoicePayments(const QString &invoiceId)
{
    // The id stays set in the object after the call.
    m_invoiceId = invoiceId;
    updatePayments();
}

/*
 * Builds SQL text that ties payments to invoices and bookings; nothing is executed here. A payment
 * may be put on a booking or directly on an invoice, and both functions follow both ways. One
 * starts from a single invoice and gives a condition, the other starts from a set of bookings and
 * gives a whole select.
 */
#include "app/InvoicePaymentScope.h"

#include "db/DBAdapter.h"
#include "db/SqlDialect.h"

namespace InvoicePaymentScope {

// For invoice 7 the condition accepts payments whose INVOICE_ID is 7 or whose ASSIGNMENT_ID is a
// booking with INVOICE_ID 7. The outer parentheses keep the OR together when a caller adds further
// conditions with AND.
QString condition(const DBAdapter &dictionary, qint64 invoiceId)
{
    const QString invoice = QString::number(invoiceId);
    return QStringLiteral("(%1 = %2 OR %3 IN (SELECT %4 FROM %5 WHERE %6 = %2))")
        .arg(dictionary.getFullFieldName(DBTables::PA, QStringLiteral("INVOICE_ID")), invoice,
             dictionary.getFullFieldName(DBTables::PA, QStringLiteral("ASSIGNMENT_ID")),
             dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID")), dictionary.getTableName(DBTables::AS),
             dictionary.getFullFieldName(DBTables::AS, QStringLiteral("INVOICE_ID")));
}

// Gives pairs of booking_id and payment_id. With bookings 11 and 12 on invoice 7 and payment 5 on
// booking 12, selecting only 11 still gives (11, 5). Selecting both gives (11, 5) and (12, 5), so
// a sum over several bookings meets that payment twice.
QString paidByBookings(const DBAdapter &dictionary, const SqlDialect &dialect, const QString &bookingRows)
{
    const auto name = [&dictionary](DBTable table, const char *key) {
        return dictionary.getFieldName(table, QString::fromLatin1(key));
    };
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString payments = dictionary.getTableName(DBTables::PA);
    // bookingRows is appended directly after the table name, so it must be empty or begin with a
    // space and its own WHERE or similar clause.
    const QString selected =
        QStringLiteral("(SELECT %1 AS selected_id, %2 AS selected_invoice FROM %3%4) selected")
            .arg(dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID")),
                 dictionary.getFullFieldName(DBTables::AS, QStringLiteral("INVOICE_ID")), bookings, bookingRows);
    // Shared head of the three selects; UNION needs the same columns in the same order in each.
    const QString pairs = QStringLiteral("SELECT selected.selected_id AS booking_id, counted.%1 AS payment_id FROM ")
                              .arg(name(DBTables::PA, "ID")) +
                          selected;
    // Every step goes from the selected bookings on to what belongs to them.
    const QString selectedId = dialect.joinedFrom(QStringLiteral("selected.selected_id"));
    const QString selectedInvoice = dialect.joinedFrom(QStringLiteral("selected.selected_invoice"));
    // Without this, bookings with INVOICE_ID 0 would match each other as if they shared an
    // invoice. The select for a booking's own payments omits it, so bookings without an invoice
    // keep theirs.
    const QString invoiced = QStringLiteral(" WHERE ") + selectedInvoice + QStringLiteral(" > 0");
    // Put on the booking itself.
    const QString own = pairs + QStringLiteral(" JOIN %1 counted ON counted.%2 = %3")
                                    .arg(payments, name(DBTables::PA, "ASSIGNMENT_ID"), selectedId);
    // Put on a booking of the same invoice, the booking itself among them.
    const QString onInvoicedBookings =
        pairs +
        QStringLiteral(" JOIN %1 invoiced ON invoiced.%2 = %3 JOIN %4 counted ON counted.%5 = %6")
            .arg(bookings, name(DBTables::AS, "INVOICE_ID"), selectedInvoice, payments,
                 name(DBTables::PA, "ASSIGNMENT_ID"),
                 dialect.joinedFrom(QStringLiteral("invoiced.") + name(DBTables::AS, "ID"))) +
        invoiced;
    // Put on the invoice.
    const QString onInvoice = pairs +
                              QStringLiteral(" JOIN %1 counted ON counted.%2 = %3")
                                  .arg(payments, name(DBTables::PA, "INVOICE_ID"), selectedInvoice) +
                              invoiced;
    // UNION, not UNION ALL: a payment on the invoice and on one of its bookings counts once.
    return own + QStringLiteral(" UNION ") + onInvoicedBookings + QStringLiteral(" UNION ") + onInvoice;
}

} // namespace InvoicePaymentScope

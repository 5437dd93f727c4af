/*
 * Writes the outcome of a print onto the invoice that a booking points to. One select reads the
 * invoice id from the booking's row, and one update sets the mark on that invoice. Both run on the
 * caller's KxSQL, whose data set the select replaces.
 */
#include "app/InvoicePrintMark.h"

#include "app/IDocumentService.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

namespace InvoicePrintMark {

void record(KxSQL &sql, int bookingId, DocumentOutcome outcome)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString invoiceColumn = dictionary.getFieldName(DBTables::AS, QStringLiteral("INVOICE_ID"));
    if (!sql.Select(dictionary.getTableName(DBTables::AS), invoiceColumn,
                    QStringLiteral("WHERE %1 = %2")
                        .arg(dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")))
                        .arg(bookingId)) ||
        !sql.isDataAvailable())
        return;
    KxDataSet &booking = sql.getDataSet();
    booking.first();
    const qint64 invoiceId = SafeStrToInt64(booking.fieldByName(invoiceColumn).asString(), 0);
    // Only ids from 1 up count as an invoice; for 0 or below nothing is written.
    if (invoiceId <= 0)
        return;
    const QString printed = dictionary.getFieldName(DBTables::AI, QStringLiteral("PRINTED"));
    const bool done = outcome == DocumentOutcome::Done;
    // The condition added for a failed print tests NULL on its own: in SQL, NULL <> '1' is not
    // true, so an invoice without a mark would otherwise never get its '0'.
    QString where =
        QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(DBTables::AI, QStringLiteral("ID"))).arg(invoiceId);
    // A print once confirmed stays so: a copy that fails later leaves the invoice printed.
    if (!done)
        where += QStringLiteral(" AND (%1 IS NULL OR %1 <> '%2')").arg(printed, QLatin1String(Printed));
    sql.Update(dictionary.getTableName(DBTables::AI), printed, QString::fromLatin1(done ? Printed : NotPrinted), where);
}

} // namespace InvoicePrintMark

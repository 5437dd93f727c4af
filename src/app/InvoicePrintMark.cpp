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
    if (invoiceId <= 0)
        return;
    const QString mark = QString::fromLatin1(outcome == DocumentOutcome::Done ? Printed : NotPrinted);
    sql.Update(dictionary.getTableName(DBTables::AI), dictionary.getFieldName(DBTables::AI, QStringLiteral("PRINTED")),
               mark,
               QStringLiteral("WHERE %1 = %2")
                   .arg(dictionary.getFieldName(DBTables::AI, QStringLiteral("ID")))
                   .arg(invoiceId));
}

} // namespace InvoicePrintMark

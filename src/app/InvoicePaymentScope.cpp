#include "app/InvoicePaymentScope.h"

#include "db/DBAdapter.h"

namespace InvoicePaymentScope {

QString condition(const DBAdapter &dictionary, qint64 invoiceId)
{
    const QString invoice = QString::number(invoiceId);
    return QStringLiteral("(%1 = %2 OR %3 IN (SELECT %4 FROM %5 WHERE %6 = %2))")
        .arg(dictionary.getFullFieldName(DBTables::PA, QStringLiteral("INVOICE_ID")), invoice,
             dictionary.getFullFieldName(DBTables::PA, QStringLiteral("ASSIGNMENT_ID")),
             dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID")), dictionary.getTableName(DBTables::AS),
             dictionary.getFullFieldName(DBTables::AS, QStringLiteral("INVOICE_ID")));
}

} // namespace InvoicePaymentScope

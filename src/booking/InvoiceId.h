#pragma once

#include <QString>

// An INVOICE_ID or OWNER_INVOICE_ID names an invoice unless it is empty or "0".
inline bool namesInvoice(const QString &invoiceId)
{
    return !invoiceId.isEmpty() && invoiceId != u"0";
}

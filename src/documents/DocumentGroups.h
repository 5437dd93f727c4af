#pragma once

#include <QString>

// The variable groups the document manager fills, one per kind of document.
namespace DocumentGroups {

inline const QString Booking = QStringLiteral("Booking");
inline const QString Invoice = QStringLiteral("Invoice");
inline const QString InvoiceDetails = QStringLiteral("InvoiceDetails");
inline const QString InvoiceCancel = QStringLiteral("InvoiceCancel");
inline const QString OwnerInvoice = QStringLiteral("OwnerInvoice");
inline const QString OwnerInvoiceDetails = QStringLiteral("OwnerInvoiceDetails");
inline const QString OwnerInvoiceCancel = QStringLiteral("OwnerInvoiceCancel");
inline const QString Customer = QStringLiteral("Customer");
inline const QString Owner = QStringLiteral("Owner");

} // namespace DocumentGroups

/*
 * Builds the German texts shown when a booking cannot be invoiced, settled or printed. Two of them
 * are only sentence ends, which the fuller messages append to a beginning that closes with a
 * comma. The functions hold no state and show nothing themselves.
 */
#include "app/InvoicingMessages.h"

namespace InvoicingMessages {

// Starts in lower case because it follows a comma.
QString missingRecordData()
{
    return QStringLiteral("es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten gefunden werden.");
}

QString incompleteBooking()
{
    return QStringLiteral("Rechnung konnte nicht erstellt werden, ") + missingRecordData();
}

QString neverCalculated()
{
    return QStringLiteral("weil ihre Beträge nie berechnet und gespeichert wurden.");
}

QString uncalculatedBooking()
{
    return QStringLiteral(
        "Rechnung konnte nicht erstellt werden, weil die Beträge der Buchung nie berechnet und gespeichert wurden.");
}

QString notReady(InvoiceReadiness readiness)
{
    switch (readiness) {
    case InvoiceReadiness::Incomplete:
        return incompleteBooking();
    case InvoiceReadiness::Uncalculated:
        return uncalculatedBooking();
    // These three are listed instead of covered by a default, so that a compiler can warn when a
    // new readiness value has no text here.
    case InvoiceReadiness::Ready:
    case InvoiceReadiness::Deleted:
    case InvoiceReadiness::Unread:
        break;
    }
    return {};
}

QString notInvoiced(const QStringList &bookingIds, InvoiceReadiness readiness)
{
    // Each value other than Incomplete gets the calculation reason, so callers pass only
    // Incomplete or Uncalculated.
    const QString reason = readiness == InvoiceReadiness::Incomplete ? missingRecordData() : neverCalculated();
    if (bookingIds.size() == 1)
        return QStringLiteral("Die Buchung %1 erhielt keine Rechnung, ").arg(bookingIds.first()) + reason;
    // Also reached by an empty list, which would leave a gap where the numbers stand; callers pass
    // at least one booking.
    return QStringLiteral("Die Buchungen %1 erhielten keine Rechnung, ").arg(bookingIds.join(QStringLiteral(", "))) +
           reason;
}

QString notCreated()
{
    return QStringLiteral("Rechnung konnte nicht erstellt werden!");
}

QString notRecalculated(int bookingId)
{
    return QStringLiteral("Rechnung konnte nicht erstellt werden, die Buchung %1 konnte nicht neu berechnet werden.")
        .arg(bookingId);
}

QString missingInvoiceTemplate()
{
    return QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!");
}

QString notPrinted(const QString &invoiceId)
{
    return QStringLiteral("Die Rechnung %1 wurde erstellt, aber nicht gedruckt. Sie kann erneut gedruckt werden.")
        .arg(invoiceId);
}

} // namespace InvoicingMessages

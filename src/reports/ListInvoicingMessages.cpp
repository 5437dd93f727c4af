/*
 * Builds the German sentences that close or stop a list invoicing run. Each takes booking ids and
 * returns finished text, showing nothing itself.
 */
#include "reports/ListInvoicingMessages.h"

#include <QStringList>

namespace ListInvoicingMessages {

namespace {

// Joins the ids in the order given: 7 and 12 become "7, 12".
QString numbers(const QList<int> &bookingIds)
{
    QStringList texts;
    for (const int id : bookingIds)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}

} // namespace

// What became of the bookings after a stop: those without an invoice got none, those with one kept
// it unprinted.
QString untouchedAfterStop(const QList<int> &withoutInvoice, const QList<int> &withInvoice)
{
    // The sentences are independent, so either, both or none may appear; without bookings the join
    // gives an empty text, which the caller takes as nothing to tell.
    QStringList sentences;
    if (!withoutInvoice.isEmpty())
        sentences
            << QStringLiteral("Die folgenden Buchungen erhielten keine Rechnung: %1.").arg(numbers(withoutInvoice));
    if (!withInvoice.isEmpty())
        sentences << QStringLiteral(
                         "Die vorhandenen Rechnungen der folgenden Buchungen wurden nicht erneut gedruckt: %1.")
                         .arg(numbers(withInvoice));
    return sentences.join(u' ');
}

// Callers pass at least one id, since an empty list would take the plural sentence with no number
// in it.
QString reprinted(const QList<int> &bookingIds)
{
    return bookingIds.size() == 1
               ? QStringLiteral("Die vorhandene Rechnung der Buchung %1 wurde erneut gedruckt.").arg(bookingIds[0])
               : QStringLiteral("Die vorhandenen Rechnungen der Buchungen %1 wurden erneut gedruckt.")
                     .arg(numbers(bookingIds));
}

// As with reprinted, the singular applies to exactly one id.
QString kept(const QList<int> &bookingIds)
{
    return bookingIds.size() == 1
               ? QStringLiteral("Die Buchung %1 hatte bereits eine Rechnung; sie blieb unverändert.").arg(bookingIds[0])
               : QStringLiteral("Die Buchungen %1 hatten bereits eine Rechnung; sie blieben unverändert.")
                     .arg(numbers(bookingIds));
}

} // namespace ListInvoicingMessages

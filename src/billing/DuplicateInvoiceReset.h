#pragma once

#include "db/RecordUpdate.h"

#include <QList>
#include <QMap>
#include <QString>

class Clock;
class KxSQL;

// One row of the list of bookings that share an invoice number: "ID" the booking, "INVOICE_ID"
// its invoice.
using DupeInvoiceRow = QMap<QString, QString>;

// Resets invoices whose number was given to several bookings by an import: each invoice is
// marked cancelled and kept, every booking carrying its number counts as not invoiced again, and
// its payments go back to the bookings they came from (payments without one become free ones).
class DuplicateInvoiceReset {
public:
    DuplicateInvoiceReset(KxSQL &sql, const Clock &clock);

    // The invoices of the rows in ascending text order of their numbers, the empty number left
    // out; all in one transaction, so a failure leaves everything as it was. An invoice deleted at
    // another workstation meanwhile is told as deleted, with nothing written (DeletedElsewhere);
    // Refused for another failure, which is the caller's to tell.
    RecordWrite reset(const QList<DupeInvoiceRow> &rows);

    static const QString CancelText;

private:
    RecordWrite resetInvoices(const QMap<QString, QString> &bookingsByInvoice);
    RecordWrite resetInvoice(qint64 invoiceId, const QString &bookings);

    KxSQL &m_sql;
    const Clock &m_clock;
};

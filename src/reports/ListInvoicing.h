#pragma once

#include "app/InvoiceReadiness.h"
#include "app/PrintRun.h"
#include "booking/BookingRecalc.h"
#include "db/RecordUpdate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <map>

class DBAdapter;
class IDocumentService;
class KxSQL;

// What invoicing the bookings of a list works with: the main connection, the guest invoice, the
// document output and the recalculation of an imported booking's amounts.
struct ListInvoicingServices {
    KxSQL &sql;
    const DBAdapter &dictionary;
    IDocumentService &documents;
    // Invoices the booking when it has none yet (each call draws its own numbers); DeletedElsewhere,
    // told to the user, when the booking was deleted at another workstation.
    std::function<RecordWrite(const QString &bookingId)> createInvoice;
    // Says whether the amounts were stored, and whether without VAT for want of a rate.
    std::function<BookingRecalculation(const QString &bookingId)> recalcAmounts;
};

// The invoice template of a booking: its rental object's own, else the global one.
struct InvoiceTemplate {
    QString path;
    int copies = 0;
};

// Invoices one booking of a list after another, each on its own: with printing on, a booking
// without a template gets no number; an imported booking is recalculated first, one whose
// amounts were not stored is refused with a message; one that is incomplete or was never
// calculated is left out and named with the reason at the end of the run; the invoice is printed
// with its template. A booking invoiced before keeps its invoice, printed again with printing on;
// the run ends by naming the invoices printed again, or kept unprinted. An invoice not printed
// stays for printing again and ends the run: the bookings after it are left alone, and the message
// names those that got no invoice and those whose invoice was not printed again. Each invoice
// draws its numbers before its own transaction, so no transaction spans the bookings.
class ListInvoicing {
public:
    explicit ListInvoicing(ListInvoicingServices services);

    void invoiceBookings(const QList<int> &bookingIds, bool print);
    InvoiceTemplate invoiceTemplate(int bookingId);

private:
    RecordPrint invoiceBooking(int bookingId, bool print, const PrintRun &run);
    // A booking invoiced before the run: its invoice printed again, or kept without printing.
    RecordPrint printExisting(int bookingId, bool print, const PrintRun &run);
    // False, the user told, when the booking has no invoice template.
    bool findTemplate(int bookingId, InvoiceTemplate &found);
    RecordPrint printInvoice(int bookingId, const InvoiceTemplate &found, const PrintRun &run);
    // The bookings that hold an invoice this run does not make anew.
    QSet<int> invoicedBefore(const QList<int> &bookingIds);
    // What the run's stop message says of the bookings after the index.
    QStringList untouchedAfter(const QList<int> &bookingIds, qsizetype index) const;
    void tellNotReady() const;
    // False when the booking is imported and its amounts could not be stored (the user is told).
    bool recalcOldBooking(int bookingId);
    // The booking's column as text; empty without the booking.
    QString bookingValue(int bookingId, const char *key);
    bool hasInvoice(int bookingId);
    void rentObjectTemplate(int bookingId, InvoiceTemplate &found);
    void globalTemplate(InvoiceTemplate &found);

    ListInvoicingServices m_services;
    // The bookings left out as not ready for their invoice, by the reason.
    std::map<InvoiceReadiness, QStringList> m_notReady;
    bool m_readRefused = false;
    QSet<int> m_invoiced;
    // Invoices printed again, and kept without printing, told once at the end of the run.
    QList<int> m_reprinted;
    QList<int> m_kept;
    // A booking calculated without VAT is told once for the whole list.
    bool m_toldWithoutVat = false;
};

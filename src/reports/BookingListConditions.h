#pragma once

#include <QString>
#include <QtGlobal>

class DBAdapter;

// The criteria of the booking, invoice, guest-stay and unprinted-invoice lists: the period as two
// texts of Unix seconds of 00:00 of its first and last day, the booking filter of the chosen
// apartments (empty or beginning with " AND "), the date basis chosen (its item index, -1 without
// a selection), the company condition of the page (empty, or beginning with " AND ") and the
// bound on the start around the period that the lists of bookings touching it add to their
// alternatives (PeriodEntries::startsNear: empty, or beginning with " AND ").
struct BookingListCriteria {
    QString from;
    QString to;
    QString bookingFilter;
    int dateBasis = 0;
    QString companyCondition;
    QString startsNear;
};

// The WHERE texts that select each list's bookings from table a. A list that joins the invoices
// puts the join ahead of its text and adds the invoices' bit to joinMask.
namespace BookingListConditions {

// Item indexes of the date-basis lists.
enum DateBasis { Arrival = 0, Departure = 1, BookingDate = 2, InvoiceDate = 3 };

QString bookingList(const DBAdapter &dictionary, const BookingListCriteria &criteria, quint16 &joinMask);
QString invoiceList(const DBAdapter &dictionary, const BookingListCriteria &criteria, quint16 &joinMask);
QString guestStays(const DBAdapter &dictionary, const BookingListCriteria &criteria);
QString unprintedInvoices(const DBAdapter &dictionary, const BookingListCriteria &criteria);

} // namespace BookingListConditions

#pragma once

#include "app/InvoiceReadiness.h"
#include "booking/BookingCalc.h"
#include "booking/ConversionOutcome.h"

#include <QStringList>
#include <optional>

class IBillingService;
class KxSQL;
class TAppGlobals;

// What the one-call recalculations of a stored booking work with: the main connection, the
// services object and the guest invoice.
struct BookingServices {
    KxSQL &sql;
    TAppGlobals &globals;
    IBillingService &billing;
};

// Read from the booking's row in one statement: a missing booking was deleted at another
// workstation; one lacking a snapshot is incomplete (a snapshot holding an empty text counts as
// present); a complete one is uncalculated when neither the guest's breakdown nor the owner's rent
// holds a text.
InvoiceReadiness ReadinessForInvoice(KxSQL &sql, int bookingId);
// The bookings among the ids (whole numbers; any other text is passed over) that are not complete,
// read in one statement, each named once as given; none when the database refused the read.
std::optional<QStringList> IncompleteBookingsAmong(KxSQL &sql, const QStringList &bookingIds);
// The bookings among the ids whose calculation was never stored, or that do not exist, read in one
// statement, each named once as given; none when the database refused the read.
std::optional<QStringList> UncalculatedBookingsAmong(KxSQL &sql, const QStringList &bookingIds);
// Price-class seasons (with the price engine's messages), tourist tax, then every amount of the
// stored booking, and the result stored.
void RecalcBookingAll(const BookingServices &services, const QString &bookingId);
// What recalculating a stored booking's amounts did.
struct BookingRecalculation {
    BookingSaveResult result;
    // Stored at 0 %: the booking has no VAT rate and none is known for its arrival day.
    bool withoutVat = false;
};
// Every amount from the booking's stored seasons, lists and tax, and the result stored; tells
// nobody, so that a command over many bookings can say what it met once.
BookingRecalculation RecalculateBooking(const BookingServices &services, const QString &bookingId);
// Every amount from the booking's stored seasons, lists and tax, and the result stored; says
// whether the save completed.
BookingSaveResult RecalcBookingAmounts(const BookingServices &services, const QString &bookingId);
// RecalcBookingAmounts for an imported booking (marked OLDBOOKING): a stored booking that has no
// VAT rate and none known for its arrival day is calculated at 0 %, and the user is told.
BookingSaveResult RecalcImportedBooking(const BookingServices &services, const QString &bookingId);
// Finishes the imported bookings among the ids (USER containing OLDBOOKING): recalculates them,
// with createInvoices 1 rebuilds the guest invoices of those invoiced, and marks them converted
// with one statement. Ids that are not whole numbers are left out. A booking whose save did not
// complete (changed elsewhere, failed) is neither invoiced nor marked: it is named in the outcome,
// and so is a listing that failed, which converts nothing. When any was calculated without VAT for
// want of a rate, the user is told once.
ConversionOutcome ConvertOldBookings(const BookingServices &services, QStringList bookingIds, int createInvoices);

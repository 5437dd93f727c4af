#pragma once

#include <QDate>
#include <QStringList>

class KxSQL;

// The order in which a generated agency's table holds, and numbers, its bookings.
enum class BookingOrder {
    // As an agency enters them: each booking weeks or months before its arrival.
    BookingDate,
    // By arrival, as if every booking were entered on its arrival day.
    Arrival,
    // Object after object, as an import may write them.
    Object,
};

// The size of a generated agency: rental objects with back-to-back stays of 2 to 21 nights over
// whole years, the gaps between them chosen so that about `occupancy` of the nights are taken.
struct AgencyShape {
    int objects = 200;
    QDate firstDay{2023, 1, 1};
    int years = 4;
    double occupancy = 0.75;
    unsigned seed = 29;
    int maxNights = 21;
    // The bookings also carry what the lists show: persons, services, the amounts, and every
    // fourth an invoice of the invoices table.
    bool listColumns = false;
    // The rental objects also have a capacity of 4 and the standard day-price class 1 ("85,00"
    // a night in a season per year), with the price-class, season and settings tables.
    bool priceClasses = false;
    // Every booking keeps a guest snapshot of its own instead of one of 500 guests' snapshots.
    bool snapshotPerBooking = false;
    BookingOrder order = BookingOrder::BookingDate;
};

// Creates the bookings, rental-object, guest and invoice tables on the component's database and fills
// them: names with umlauts and apostrophes, all five kinds of booking, each with its guest's
// snapshot. The same shape always gives the same rows. The bookings are written, and numbered, in
// the shape's order. The tables then get the
// indexes the program's start-up gives every database it opens. Returns the rental objects' names
// in the order of their ids.
QStringList generateAgency(KxSQL &sql, const AgencyShape &shape);

// The id of the block addLongBlock writes: above every id the generator gives.
constexpr int LongBlockId = 9000000;

// Adds one block of the days given to the first rental object from the first day on, the table's
// longest stay: an owner's long block or a mistyped end year.
void addLongBlock(KxSQL &sql, const QDate &firstDay, int days);

#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class KxSQL;

// What the list of removed bookings looks for: a period (civil seconds of its first and last day
// at 00:00) of the stays or of the removal, and the booking types to show.
struct RemovedBookingsCriteria {
    int64_t start = 0;
    int64_t end = 0;
    bool byRemoveDate = false;
    bool cancellations = true;
    bool reservations = true;
    bool blocks = true;
    bool allotments = true;

    bool anyType() const { return cancellations || reservations || blocks || allotments; }
};

// One removed booking as the list shows it.
struct RemovedBookingItem {
    QString removeDate;
    QString type;
    QString rentObject;
    QString arrival;
    QString departure;
    QString guest;
};

// The rows found, and the reason when reading stopped at a row that cannot be shown.
struct RemovedBookingsResult {
    QList<RemovedBookingItem> items;
    QString error;
};

// The search over table ar, the bookings removed from the chart, with their guest and rental
// object. Bookings (type 1) are never removed there and so are never looked for.
namespace RemovedBookingsSearch {

// The WHERE clause without "WHERE": the period in parentheses, then the type filter.
QString condition(const RemovedBookingsCriteria &criteria);

// The list text of a type: "Buchung" … "Stornierung" for 1 to 5, "-" for any other.
QString typeText(const QString &type);

// Runs the search; the criteria must choose a type.
RemovedBookingsResult run(KxSQL &sql, const RemovedBookingsCriteria &criteria);

} // namespace RemovedBookingsSearch

#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class DBAdapter;
class KxSQL;

// A booking the go-to search found: its id and its arrival day (civil seconds at 00:00).
struct FoundBooking {
    int id = -1;
    int64_t arrivalDay = 0;

    bool operator==(const FoundBooking &) const = default;
};

// One booking or reservation of a guest as the booking list shows it.
struct GuestBookingRow {
    QString rentObject;
    QString arrival;
    QString departure;
    QString persons;
    QString id;

    bool operator==(const GuestBookingRow &) const = default;
};

// Finds a row of the bookings table by booking number, invoice number, or rental object and
// arrival day, and lists a guest's bookings and reservations. The first matching row wins.
// Numbers typed by the user reach SQL only as whole numbers; any other text finds nothing and
// runs no statement.
class BookingLookup {
public:
    BookingLookup(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

    std::optional<FoundBooking> byBookingNumber(const QString &text);
    std::optional<FoundBooking> byInvoiceNumber(const QString &text);
    // The object by its name; the day is any second of the arrival day.
    std::optional<FoundBooking> byArrival(const QString &rentObject, int64_t day);
    // Bookings (TYPE 1) and reservations (TYPE 2) of the guest, in the order the database gives them.
    QList<GuestBookingRow> bookingsOfGuest(int customerId);

    // The first day the chart shows so that the arrival stands in the first quarter of its
    // visible days: arrival - ((visibleDays - 1) / 4) days.
    static int64_t firstVisibleDay(int64_t arrivalDay, int visibleDays);

private:
    QString column(const char *key) const;
    std::optional<FoundBooking> firstBooking(const QString &fields, const QString &where, const QString &idColumn,
                                             const QString &startColumn);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

#pragma once

#include "reports/ResultTable.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

class DBAdapter;
class KxSQL;

// Which bookings the persons per day count: by their dates ("Anreisen", "Abreisen") and by their
// entry type ("Buchungen", "Reservierungen").
struct PersonsPerDayOptions {
    bool arrivals = false;
    bool departures = false;
    bool bookings = false;
    bool reservations = false;
};

// How many guests of each person type stay on each day of a period: every selected stay counts on
// each day from its arrival to its departure, both included, as far as they lie in the period.
class PersonsPerDay {
public:
    // Day start in seconds, then person type (ordered by its UTF-8 bytes), then persons.
    using DayTable = std::map<int64_t, std::map<QByteArray, int>>;

    PersonsPerDay(KxSQL &sql, const DBAdapter &dictionary);

    // The WHERE text for the period's first and last day start and the group or owner filter; the
    // start is also bounded around the period, so that an index serves the dates' alternatives.
    QString condition(const QString &from, const QString &to, const PersonsPerDayOptions &options,
                      const QString &bookingFilter);
    DayTable countDays(const QString &from, const QString &to, const PersonsPerDayOptions &options,
                       const QString &bookingFilter);
    // "Datum", the person types in the order they first appear, "Personen"; one row per day, "0"
    // for a type missing on that day.
    static ResultTable table(const DayTable &days);

private:
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

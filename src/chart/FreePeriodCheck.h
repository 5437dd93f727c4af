#pragma once

#include <QString>
#include <cstdint>

class Clock;
class DBAdapter;
class KxSQL;

// The two questions put to the chart before bookings change: is a period of a rental object still
// free, and has a reservation reached its release date. Plain statements on the main component,
// whose current result they replace; they hold no lock (the callers hold the period lock).
class FreePeriodCheck {
public:
    FreePeriodCheck(KxSQL &sql, const DBAdapter &dictionary);

    // True when no row of any kind of the rental object starts on start, ends on end, or starts
    // before end and ends after start (civil seconds of the first and the last day), so a
    // change-over day is shared. An id that is not a whole number is not free, without a statement.
    bool checkDateRange(int64_t start, int64_t end, const QString &rentObjectId);
    // True when a reservation's release date lies on or before the civil clock's day.
    bool proceedAllFreeReservations(const Clock &clock);

private:
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

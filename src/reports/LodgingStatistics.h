#pragma once

#include "db/InlineTexts.h"
#include "reports/ResultTable.h"

#include <QList>
#include <QString>
#include <map>
#include <set>

class DBAdapter;
class KxSQL;

// The figures of one guest country.
struct sPersonsList_t {
    QString country;
    int stays = 0;    // persons times nights
    int arrivals = 0; // persons arriving within the period
    double ownerAmount = 0;
};

// The lodging statistics of a period: per guest country the arriving persons, the overnight stays
// and the owners' amounts, and the room-days occupied.
class LodgingStatistics {
public:
    struct Counts {
        QList<sPersonsList_t> countries; // in the order first met
        qsizetype roomDays = 0;
    };

    LodgingStatistics(KxSQL &sql, const DBAdapter &dictionary);

    // Its texts that did not fit inline are read after the select, in its snapshot
    // (InlineTexts::select).
    InlineTexts fields() const;
    // The bookings touching the period, with their guest, in booking-id order; the start is also
    // bounded around the period, so that an index serves the dates' alternatives.
    QString condition(const QString &from, const QString &to, const QString &bookingFilter);
    Counts count(const QString &from, const QString &to, const QString &bookingFilter);
    // The checked rows of the list's column table (in that order) and a caption-less last column;
    // one row per country and, below them, two empty rows and the sum row.
    static ResultTable table(const Counts &counts, const QList<int> &checkedRows);

    // Adds the day instant (days since 30.12.1899, the time of day as fraction) of start,
    // start + 86400 ... up to end, each once.
    static void addStayDays(std::set<double> &days, double start, double end);
    // The nights a stay from start to end counts in the period from `first` to `last` (day starts).
    static double nights(double start, double end, double first, double last);

private:
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

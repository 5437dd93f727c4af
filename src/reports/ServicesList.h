#pragma once

#include "reports/ResultTable.h"

#include <QList>
#include <QString>

class DBAdapter;
class KxSQL;

// One service of the services list: the name, unit and single price of the first line that made
// it, and the units and line prices of every line merged into it.
struct sServicesList_t {
    QString name;
    QString unit;
    double singlePrice = 0;
    double amount = 0;
    int count = 0;
};

// What the services list is built from: the period's first and last day start, the date the
// period applies to (0 arrival, 1 departure, 2 booking date, 3 invoice date; any other value
// counts as arrival), whether equal services at different single prices merge, and the group or
// owner filter.
struct ServicesListRequest {
    QString from;
    QString to;
    int dateBasis = 0;
    bool merge = false;
    QString bookingFilter;
};

// Totals the services booked with the bookings of a period.
class ServicesList {
public:
    ServicesList(KxSQL &sql, const DBAdapter &dictionary);

    // The join, date and type conditions and the filter, the rows in booking-id order.
    QString condition(const ServicesListRequest &request) const;
    // The services in the order first met.
    QList<sServicesList_t> collect(const ServicesListRequest &request);
    // One column per checked row of the list's column table (in that order), one row per service.
    static ResultTable table(const QList<sServicesList_t> &services, const QList<int> &checkedRows);

private:
    QString dateCondition(const ServicesListRequest &request) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

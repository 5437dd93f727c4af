#pragma once

#include "reports/ResultTable.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <functional>

class DBAdapter;
class KxSQL;

// The occupancy of one rental object (by name) over the search period. The counts are 32-bit
// floats as the statistic has always kept them.
struct sWorkLoad_t {
    qint32 days = 0;
    qint32 persons = 0; // capacity
    float bookings = 0;
    float reservations = 0;
    float storno = 0;
    float suspension = 0;
    float contingent = 0;
    float free = 0;
    float timeEfficiency = 0;
    float personCount = 0;
    float personEfficiency = 0;
    QMap<QString, qint32> personTypes; // person-nights per person type
};

// The person types of an entry with their counts.
using PersonList = QList<std::pair<QString, int>>;

// An entry of the bookings table as the statistic reads it.
struct OccupancyEntry {
    double start = 0; // Unix seconds
    double end = 0;
    int type = 0;
    PersonList persons;
};

struct OccupancyRequest {
    QString from; // Unix seconds of the first and the last chosen day
    QString to;
    QString bookingFilter;    // "" or " AND …", for the person types
    QString rentObjectFilter; // on table ro, "" for all
    QString companyFilter;    // " AND …" on a.company_id
    QList<int> checkedRows;   // rows of the column table of list type 9, in list order
};

// The page "Appartmentauslastung": per rental object the nights of each entry type, the free
// nights, the person-nights per person type and both utilisations. One statement for the entries
// of all objects; the counting happens here. The rows come in name order; the caller sorts them.
class ApartmentOccupancy {
public:
    // letEventsThrough runs between the statements so that a long run keeps the window painted.
    ApartmentOccupancy(KxSQL &sql, const DBAdapter &dictionary, std::function<void()> letEventsThrough);

    ResultTable build(const OccupancyRequest &request);

    static sWorkLoad_t startRecord(qint32 days, qint32 capacity, const QMap<QString, qint32> &personTypes);
    static void addEntry(sWorkLoad_t &work, const OccupancyEntry &entry, double from, double to);
    // Both utilisations; 100 where the period or the product of days and capacity is 0.
    static void finish(sWorkLoad_t &work);
    static ResultTable table(const QMap<QString, sWorkLoad_t> &workMap, const QMap<QString, qint32> &personTypes,
                             const QList<int> &checkedRows);
    // The pattern "00.00" and " %": at least two digits before the separator.
    static QString percentText(float value);

private:
    class PersonLists;
    struct RentObject {
        int id = 0;
        qint32 persons = 0; // capacity
        QString name;
    };

    // overlap: the condition that an entry touches the period.
    QMap<QString, qint32> personTypes(const QString &overlap, const QString &bookingFilter, PersonLists &lists);
    QList<RentObject> rentObjects(const QString &filter);
    QHash<int, QList<OccupancyEntry>> entries(const QString &overlap, const QString &companyFilter, PersonLists &lists);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    std::function<void()> m_letEventsThrough;
};

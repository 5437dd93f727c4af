#pragma once

#include "db/DBTable.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class DBAdapter;
class KxSQL;

// One candidate of a search: a rental object that can take the party.
struct sRentobjects_t {
    int ID = 0;
    QString NAME;

    bool operator==(const sRentobjects_t &) const = default;
};

// The queries of the free-object search on the main component, whose single result each of them
// replaces: the candidates are therefore read whole before the per-object queries run. Texts
// reach SQL quoted, ids and seconds as integers; the first-row queries page in the engine's own
// form. Ids and seconds read back that are no whole numbers throw (StrictInteger).
class FreeObjectSearch {
public:
    FreeObjectSearch(KxSQL &sql, const DBAdapter &dictionary);

    // Whether a PERSONS text such as "2-4" takes that many persons: its last number after "-" is
    // the maximum; an empty text takes nobody, a last piece that is no number counts as 0.
    static bool takesPersons(const QString &persons, int total);

    // The rental objects of the category (all with an empty one) that take the persons, in the
    // order of the query.
    std::vector<sRentobjects_t> candidates(const QString &category, int totalPersons);
    // Whether any row of the bookings table, of whatever type, overlaps the period.
    bool isOccupied(int rentObject, int64_t arrival, int64_t departure);
    // The free days before the arrival back to the latest booking ending by then, "Alles" without one.
    QString freeDaysBefore(int rentObject, int64_t arrival);
    // The free days after the departure up to the earliest booking starting from then, "Alles" without one.
    QString freeDaysAfter(int rentObject, int64_t departure);

    // The id text of the rental object of that name: empty when there is none, "-1" when its id is empty.
    QString rentObjectIdText(const QString &name);
    // The standard price class of the rental object of that name, or of that id.
    int standardPriceClassByName(const QString &name);
    int standardPriceClassById(int rentObject);

private:
    // The first row of the bookings of the object matching the condition in that order; the
    // named column's value, nothing without a row.
    std::optional<int64_t> firstBookingValue(int rentObject, const QString &condition, const QString &order,
                                             const QString &columnKey);
    int standardPriceClassWhere(const QString &condition);
    QString column(DBTable table, const QString &key) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

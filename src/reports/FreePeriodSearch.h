#pragma once

#include "reports/ResultTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

class DBAdapter;
class KxSQL;
class PriceClassLoader;
class TAppGlobals;

// A rental object the free-period list looks at.
struct sRentobjects_t {
    int id = 0;
    QString name;
    QString priceClasses; // its PRICECLASSES list
};

// One free stretch of a rental object and the text of its price.
struct sFreeDates_t {
    int64_t start = 0; // end of the occupation before it
    int64_t end = 0;   // start of the occupation after it
    QString price;
};

// An entry of the bookings table as the gaps see it.
struct OccupiedSpan {
    int64_t start = 0;
    int64_t end = 0;
};

struct FreePeriodRequest {
    QString from; // Unix seconds of the first and the last chosen day
    QString to;
    QString bookingFilter;    // "" or " AND …"
    QString rentObjectFilter; // on table ro, "" for all
    QList<int> checkedRows;   // rows of the column table of list type 5, in list order
};

// The page "Freie Zeiträume": for every rental object the stretches of the period no entry of
// any type occupies, each priced as one night from its first day under the object's standard
// price class. The rows keep the order of the objects (by id) and of the stretches.
class FreePeriodSearch {
public:
    FreePeriodSearch(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals);

    ResultTable build(const FreePeriodRequest &request);

    // The stretches of at least one day between the entries (in start order) within from..to. A
    // stretch begins at the latest end seen so far, so an entry inside a longer one frees nothing.
    static QList<sFreeDates_t> freeDates(const QList<OccupiedSpan> &entriesByStart, int64_t from, int64_t to);
    // The standard price class of a PRICECLASSES list: the last record marked "1" names it by id;
    // once such a name is not a whole number, the last marked name is looked up in table pc, an
    // unknown name leaving the id found before. 0 without one.
    static int standardPriceClass(KxSQL &sql, const DBAdapter &dictionary, const QString &priceClasses);
    // The Preis cell of a priced night: by the engine's PRICECLASS_TYPE, empty without one.
    static QString priceText(const QString &priceClassType, const QString &amount);

    static const QString NoPriceClass;

private:
    QList<sRentobjects_t> rentObjects(const QString &filter);
    QHash<int, QList<OccupiedSpan>> entries(const FreePeriodRequest &request);
    QString nightPrice(PriceClassLoader &loader, int priceClass, int64_t night);
    ResultRow row(const sRentobjects_t &object, const sFreeDates_t &free, const QList<int> &checkedRows) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    TAppGlobals &m_globals;
};

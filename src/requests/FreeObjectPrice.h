#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class DBAdapter;
class KxSQL;
class TAppGlobals;

// One season part of a priced stay as the price detail lists it.
struct SeasonPart {
    QString from; // short date
    QString to;   // short date
    QString days;
    QString dayPrice;

    bool operator==(const SeasonPart &) const = default;
};

struct StayPrice {
    QString rentValue;
    QList<SeasonPart> seasons;
};

// Prices the stay with the price engine, its messages on ("Keine passende Preisklasse gefunden!"
// and empty results for a price class that does not exist).
StayPrice priceStay(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary, int priceClass, int64_t arrival,
                    int64_t departure, const QString &persons);

#pragma once

#include "db/DBTable.h"
#include "pricing/PriceCalculation.h"
#include "pricing/PriceFields.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class DBAdapter;
class KxSQL;
class TAppGlobals;

// Where the price engine reads a booking, its price class, the season rows of a stay and the
// person types, and where it writes a priced booking back. Statements run on the KxSQL given
// (the main window's), the person types come from the global services.
//
// Ids and Unix seconds reach SQL only as integers: a text that is no integer runs no statement
// and reads as a missing row.
class PriceClassLoader {
public:
    PriceClassLoader(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary);

    // The booking row of table a under its column keys; nothing when there is none.
    std::optional<FieldMap> loadBooking(const QString &bookingId);
    // The price-class row of table pc under its column keys; nothing when there is none.
    std::optional<FieldMap> loadPriceClass(const QString &priceClassId);
    // The detail rows of the price class whose season overlaps the stay, in season order.
    std::vector<SeasonRow> loadSeasons(const QString &priceClassId, const QString &start, const QString &end);
    // The person types (TRAVELER_GROUP).
    QString travelerGroup();
    // One UPDATE of the booking row setting each column (by key) to its text, quoted, in order,
    // under the one row rule: a booking deleted at another workstation meanwhile is told.
    using ColumnValues = std::vector<std::pair<QString, QString>>;
    void saveToBooking(const QString &bookingId, const ColumnValues &columns);
    // Whether a write found its booking deleted elsewhere (told then): the caller goes no further.
    bool bookingDeletedElsewhere() const { return m_bookingDeleted; }

    // The text as a 64-bit integer when it is one: an optional "-" and decimal digits only.
    static std::optional<qint64> integerOf(const QString &text);

private:
    std::optional<FieldMap> loadRow(DBTable table, const QString &id);
    // The column keys of a result's columns, in result order. A loader that is kept looks the
    // columns of a table up once, not on every calculation.
    const QStringList &keysOf(DBTable table, const QStringList &columnNames);

    struct ColumnKeys {
        QStringList names;
        QStringList keys;
    };

    KxSQL &m_sql;
    TAppGlobals &m_globals;
    const DBAdapter &m_dictionary;
    std::map<DBTable, ColumnKeys> m_columnKeys;
    bool m_bookingDeleted = false;
};

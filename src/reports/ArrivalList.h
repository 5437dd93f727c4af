#pragma once

#include "db/InlineTexts.h"
#include "reports/ResultTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

class DBAdapter;
class KxSQL;

// What one arrival and departure list is built from: the directions, the period as texts of
// Unix seconds of 00:00 of its first and last day, the booking filter of the chosen apartments
// (empty or beginning with " AND "), the check states of the five booking types in list order
// ("Buchungen", "Reservierungen", "Kontingente", "Stornierungen", "Sperrungen") and the checked
// rows of the column table.
struct ArrivalListRequest {
    bool arrivals = true;
    bool departures = true;
    QString from;
    QString to;
    QString bookingFilter;
    QList<bool> bookingTypes;
    QList<int> checkedColumns;
};

// The list, and the booking numbers it shows in row order when "Buchungsnummer" is checked.
struct ArrivalList {
    ResultTable table;
    QStringList bookingIds;
};

// Builds the arrival and departure list: one booking query for all rental objects, the next
// arrival of each object that has rows from one more (and, for the objects without one in the
// quarter after the period, from their own later bookings), then one row per booking in the order
// of the booking numbers compared as text. The caller sorts and shows it.
class ArrivalListBuilder {
public:
    ArrivalListBuilder(KxSQL &sql, const DBAdapter &dictionary);

    // The conditions on the booking type: the checked types and the unchecked ones.
    static void typeFragments(const DBAdapter &dictionary, const QList<bool> &checked, QString &inclusion,
                              QString &exclusion);
    // Its texts that did not fit inline are read after the select, in its snapshot
    // (InlineTexts::select).
    InlineTexts bookingFields() const;
    // Everything after the table name in the booking query of all rental objects.
    QString bookingWherePart(const ArrivalListRequest &request) const;
    // Per rental object the first start date among its bookings starting from `from` up to, not
    // including, `until`: read from the index of starts.
    QString nextArrivalStatement(qint64 from, qint64 until) const;
    // The same for the given rental objects among their bookings starting from `from` on: read
    // from those objects' bookings alone.
    QString laterArrivalStatement(qint64 from, const QList<qint64> &objects) const;

    ArrivalList build(const ArrivalListRequest &request);

    // The texts of a row's booking fields, by their place in the query, and its next arrival.
    static constexpr std::size_t FieldCount = 15;
    using Fields = std::array<QString, FieldCount>;

private:
    // Keyed by the booking number's text, compared as text: 101 comes before 99.
    using Rows = std::map<QString, Fields>;

    QList<qint64> rentObjects();
    // Per rental object that had bookings the key of its booking read last.
    QHash<qint64, QString> readBookings(const QString &wherePart, Rows &rows, const QList<qint64> &objects);
    std::optional<QHash<qint64, QString>> nextArrivals(const QString &to, const QList<qint64> &objects);
    QString firstStartStatement(const QString &condition) const;
    bool readFirstStarts(const QString &statement, QHash<qint64, QString> &starts);
    ResultTable table(const ArrivalListRequest &request, const Rows &rows, QStringList &bookingIds) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

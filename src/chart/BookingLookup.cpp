/*
 * Finds bookings by number, invoice or arrival, and lists the bookings of one guest. The three
 * searches turn their input into a condition and share firstBooking, which runs the select and
 * reduces the result to an id and a start day. An empty optional stands for unusable input, a
 * failed select and no match alike. All queries run on m_sql and read its data set, so results are
 * copied into plain values before a method returns.
 */
#include "chart/BookingLookup.h"

#include "db/DBAdapter.h"
#include "db/DBTable.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <QStringList>

namespace {

// A typed number as the whole number it stands for; surrounding blanks are dropped. Only numbers
// an integer column can hold are taken, so no engine fails on the comparison.
std::optional<int> typedNumber(const QString &text)
{
    bool whole = false;
    const int value = text.trimmed().toInt(&whole, 10);
    // Empty text, "12a" and numbers beyond the range of int all end here, and the callers then
    // skip the query.
    if (!whole)
        return std::nullopt;
    return value;
}

// A stored date as the list shows it; "-" when none is stored.
QString shownDate(const QString &seconds)
{
    if (seconds.isEmpty())
        return QStringLiteral("-");
    return shortDateText(civilDate(SafeStrToInt64(seconds, 0)));
}

TMiniDB miniDbOf(const QString &text)
{
    TMiniDB list;
    list.WriteRawText(text);
    return list;
}

// The object's name in the booking's snapshot: the first value of its first record.
QString snapshotObject(const QString &rentObjectData)
{
    const TMiniDB snapshot = miniDbOf(rentObjectData);
    // A booking without a snapshot record still gets a row in the list, with this placeholder as
    // its object.
    if (snapshot.GetRecordCount() < 1)
        return QStringLiteral(" - ");
    return snapshot.GetRecordText(0).value(0);
}

// The travellers of all types together.
QString personCount(const QString &persons)
{
    const TMiniDB list = miniDbOf(persons);
    // Adds up the second value of each record; a missing or unreadable one counts as 0. Records
    // with 2, 1 and an empty value give "3".
    int count = 0;
    for (qsizetype record = 0; record < list.GetRecordCount(); ++record)
        count += SafeStrToInt(list.GetRecordText(record).value(1), 0);
    return QString::number(count);
}

} // namespace

// Gives the bare field name of the bookings table. A statement that joins another table needs the
// qualified names built in byArrival.
QString BookingLookup::column(const char *key) const
{
    return m_dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
}

// The two column names must be the ones under which the result's fields are looked up, which
// differ between plain and joined selects. No order is requested, so if several rows match, the
// engine decides which comes first.
std::optional<FoundBooking> BookingLookup::firstBooking(const QString &fields, const QString &where,
                                                        const QString &idColumn, const QString &startColumn)
{
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS), fields, where) || !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    const int64_t start = SafeStrToInt64(rows.fieldByName(startColumn).asString(), 0);
    // Cuts the stored start down to its midnight, so callers get a day even if a time of day was
    // stored.
    return FoundBooking{rows.fieldByName(idColumn).asInteger(), civilDayStart(start)};
}

std::optional<FoundBooking> BookingLookup::byBookingNumber(const QString &text)
{
    const std::optional<int> number = typedNumber(text);
    if (!number)
        return std::nullopt;
    const QStringList fields{column("INVOICE_ID"), column("ID"), column("START_DATE")};
    return firstBooking(fields.join(u','),
                        QStringLiteral("WHERE ") + column("ID") + QStringLiteral(" = ") +
                            m_sql.quotedValue(QString::number(*number)),
                        column("ID"), column("START_DATE"));
}

// Searches by invoice but returns the booking's own id, as the other searches do.
std::optional<FoundBooking> BookingLookup::byInvoiceNumber(const QString &text)
{
    const std::optional<int> number = typedNumber(text);
    if (!number)
        return std::nullopt;
    const QStringList fields{column("INVOICE_ID"), column("ID"), column("START_DATE")};
    return firstBooking(fields.join(u','),
                        QStringLiteral("WHERE ") + column("INVOICE_ID") + QStringLiteral(" = ") +
                            QString::number(*number),
                        column("ID"), column("START_DATE"));
}

std::optional<FoundBooking> BookingLookup::byArrival(const QString &rentObject, int64_t day)
{
    if (rentObject.isEmpty())
        return std::nullopt;
    const QString bookings = m_dictionary.getTableName(DBTables::AS);
    const QString objects = m_dictionary.getTableName(DBTables::RO);
    // Both tables have an ID column, so every name in the joined statement carries its table.
    const auto a = [&](const char *key) { return bookings + u'.' + column(key); };
    const auto ro = [&](const char *key) {
        return objects + u'.' + m_dictionary.getFieldName(DBTables::RO, QString::fromLatin1(key));
    };
    // The text starts with the join because it follows the table name in the statement. The
    // condition on the object's name also removes bookings whose object is gone, since their
    // joined name is NULL. The start must equal the day's midnight exactly.
    const QString where = QStringLiteral("LEFT JOIN ") + objects + QStringLiteral(" ON ") + a("RENTOBJECT") +
                          QStringLiteral(" = ") + ro("ID") + QStringLiteral(" WHERE ") + ro("NAME") +
                          QStringLiteral(" = ") + m_sql.quotedValue(rentObject) + QStringLiteral(" AND ") +
                          a("START_DATE") + QStringLiteral(" = ") + QString::number(civilDayStart(day));
    // The fields are selected with their tables, so they are looked up by their full names too.
    return firstBooking(QStringList{a("RENTOBJECT"), a("ID"), a("START_DATE")}.join(u','), where,
                        m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID")),
                        m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE")));
}

QList<GuestBookingRow> BookingLookup::bookingsOfGuest(int customerId)
{
    const QString type = column("TYPE");
    const QStringList fields{
        column("CUSTOMER"),        column("ID"),      column("PERSONS"), type, column("START_DATE"),
        column("RENTOBJECT_DATA"), column("END_DATE")};
    // Limits the list to types 1 and 2, booking and reservation. The parentheses are needed
    // because AND binds tighter than OR: without them the reservations of every guest would be
    // listed.
    const QString where = QStringLiteral("WHERE ") + column("CUSTOMER") + QStringLiteral(" = ") +
                          QString::number(customerId) + QStringLiteral(" AND (") + type + QStringLiteral(" = 1 OR ") +
                          type + QStringLiteral(" = 2 )");
    QList<GuestBookingRow> rows;
    // A failed select gives an empty list, which the caller cannot tell from a guest without
    // bookings.
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS), fields.join(u','), where))
        return rows;
    KxDataSet &result = m_sql.getDataSet();
    for (result.first(); !result.eof(); result.next()) {
        const auto text = [&result, this](const char *key) { return result.fieldByName(column(key)).asString(); };
        // The values fill the row by position, so their order has to match the members of
        // GuestBookingRow.
        rows.append({snapshotObject(text("RENTOBJECT_DATA")), shownDate(text("START_DATE")),
                     shownDate(text("END_DATE")), personCount(text("PERSONS")), text("ID")});
    }
    return rows;
}

// Places the arrival about a quarter into the view. With 31 visible days, 30 / 4 gives 7, so the
// view starts seven days earlier and the arrival is in the eighth column. With four days or fewer
// the division gives 0 and the arrival comes first. The cast makes the multiplication 64 bits
// wide.
int64_t BookingLookup::firstVisibleDay(int64_t arrivalDay, int visibleDays)
{
    return arrivalDay - static_cast<int64_t>((visibleDays - 1) / 4) * SecondsPerDay;
}

/*
 * Answers the questions of a free-object search by building SQL text from dictionary names and
 * running it on one connection held by reference. A search first reads its candidates, then asks
 * per object whether the stay collides with a booking and how many days stay free on either side
 * of it. The price class lookups by name and by id run through one shared query. Dates travel as
 * whole seconds and become days only in the text handed back.
 */
#include "requests/FreeObjectSearch.h"

#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "platform/CivilTime.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"
#include "requests/StandardPriceClass.h"
#include "requests/StrictInteger.h"

namespace {

const QString Everything = QStringLiteral("Alles");

QString number(int64_t value)
{
    return QString::number(value);
}

// Dividing as double hands a part of a day to wholeNumber as a fraction instead of cutting it off
// in an integer division. With 86400 seconds to the day, 259200 gives 3.
QString freeDays(int64_t seconds)
{
    return NumberFormat::wholeNumber(static_cast<double>(seconds) / static_cast<double>(SecondsPerDay));
}

} // namespace

FreeObjectSearch::FreeObjectSearch(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QString FreeObjectSearch::column(DBTable table, const QString &key) const
{
    return m_dictionary.getFullFieldName(table, key);
}

bool FreeObjectSearch::takesPersons(const QString &persons, int total)
{
    const QStringList pieces = SplitByChar(u'-', persons);
    // Only the upper number is tested, so "2-4" takes a party of 1 as well as one of 4, but not
    // one of 5. A single number such as "4" is one piece and is its own maximum.
    return !pieces.isEmpty() && SafeStrToInt(pieces.last(), 0) >= total;
}

std::vector<sRentobjects_t> FreeObjectSearch::candidates(const QString &category, int totalPersons)
{
    std::vector<sRentobjects_t> found;
    const QString id = column(DBTables::RO, QStringLiteral("ID"));
    const QString persons = column(DBTables::RO, QStringLiteral("PERSONS"));
    const QString name = column(DBTables::RO, QStringLiteral("NAME"));
    // An empty category leaves the condition empty, so the whole table is read.
    const QString condition = category.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" WHERE ") + column(DBTables::RO, QStringLiteral("CATEGORY")) +
                                        u'=' + m_sql.quotedValue(category);
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), id + u',' + persons + u',' + name, condition))
        return found;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        // The id is converted before the persons are tested, so an id that is no whole number
        // throws even for an object the party would not fit.
        const int objectId = static_cast<int>(strictInteger(rows.fieldByName(id).asString()));
        if (takesPersons(rows.fieldByName(persons).asString(), totalPersons))
            found.push_back({objectId, rows.fieldByName(name).asString()});
    }
    return found;
}

bool FreeObjectSearch::isOccupied(int rentObject, int64_t arrival, int64_t departure)
{
    const QString start = column(DBTables::AS, QStringLiteral("START_DATE"));
    const QString end = column(DBTables::AS, QStringLiteral("END_DATE"));
    const QString s = number(arrival);
    const QString e = number(departure);
    // AND binds tighter than OR, so this is three cases: the booking starts inside the stay, ends
    // inside it, or spans it. The outer brackets make the object test apply to all three. Bookings
    // that only touch the stay do not count: for a stay from 100 to 200, a booking from 50 to 100
    // fails every case, while one from 50 to 101 meets the second. The arg() call with six values
    // replaces in one pass, so a percent sign in a name is not taken for a placeholder.
    const QString condition =
        QStringLiteral("WHERE (%1 >= %3 AND %1 < %4 OR %2 > %3 AND %2 <= %4 OR %1 < %4 AND %2 > %3)"
                       " AND %5 = %6 ORDER BY %1")
            .arg(start, end, s, e, column(DBTables::AS, QStringLiteral("RENTOBJECT")), number(rentObject));
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS), QStringLiteral("*"), condition))
        return false;
    return !m_sql.getDataSet().isEmpty();
}

std::optional<int64_t> FreeObjectSearch::firstBookingValue(int rentObject, const QString &condition,
                                                           const QString &order, const QString &columnKey)
{
    const QString table = m_sql.SQLTableSign() + m_dictionary.getTableName(DBTables::AS) + m_sql.SQLTableSign();
    // The text starts after SELECT because the dialect adds the keyword and the row limit itself.
    // The condition gets no brackets of its own before the AND, so a caller that passes an OR has
    // to bracket it.
    const QString body = QStringLiteral("* FROM ") + table + QStringLiteral(" WHERE (") + condition +
                         QStringLiteral(" AND ") + column(DBTables::AS, QStringLiteral("RENTOBJECT")) +
                         QStringLiteral(" = ") + number(rentObject) + QStringLiteral(") ORDER BY ") + order;
    if (!m_sql.Query(m_sql.dialect().selectFirstRows(1, body)))
        return std::nullopt;
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    if (rows.eof())
        return std::nullopt;
    return strictInteger(rows.fieldByName(column(DBTables::AS, columnKey)).asString());
}

QString FreeObjectSearch::freeDaysBefore(int rentObject, int64_t arrival)
{
    const QString end = column(DBTables::AS, QStringLiteral("END_DATE"));
    // The row taken is the one with the latest start among the bookings that have ended by the
    // arrival.
    const std::optional<int64_t> previousEnd = firstBookingValue(
        rentObject, end + QStringLiteral(" <= ") + number(arrival),
        column(DBTables::AS, QStringLiteral("START_DATE")) + QStringLiteral(" DESC"), QStringLiteral("END_DATE"));
    // A booking that ends exactly at the arrival passes the "<=" and gives 0 days; one that ends
    // three days earlier gives 3.
    return previousEnd ? freeDays(arrival - *previousEnd) : Everything;
}

QString FreeObjectSearch::freeDaysAfter(int rentObject, int64_t departure)
{
    const QString start = column(DBTables::AS, QStringLiteral("START_DATE"));
    // Ascending order puts the nearest later booking first. One that starts on the departure
    // itself is included and gives 0 days.
    const std::optional<int64_t> nextStart =
        firstBookingValue(rentObject, start + QStringLiteral(" >= ") + number(departure),
                          start + QStringLiteral(" ASC"), QStringLiteral("START_DATE"));
    return nextStart ? freeDays(*nextStart - departure) : Everything;
}

QString FreeObjectSearch::rentObjectIdText(const QString &name)
{
    const QString condition = QStringLiteral("WHERE ") +
                              m_dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME")) + QStringLiteral(" = ") +
                              m_sql.quotedValue(name);
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), QStringLiteral("*"), condition))
        return QString();
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    if (rows.eof())
        return QString();
    const QString id = rows.fieldByName(column(DBTables::RO, QStringLiteral("ID"))).asString();
    // Keeps an existing object without an id apart from a name that was not found, which gives the
    // empty text above.
    return id.isEmpty() ? QStringLiteral("-1") : id;
}

// The caller's condition carries its own WHERE. A failed statement and a condition that matches no
// row both give 0, and of several matching rows the first one counts.
int FreeObjectSearch::standardPriceClassWhere(const QString &condition)
{
    const QString priceClasses = column(DBTables::RO, QStringLiteral("PRICECLASSES"));
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO),
                      priceClasses + u',' + column(DBTables::RO, QStringLiteral("NAME")) + u',' +
                          column(DBTables::RO, QStringLiteral("ID")),
                      condition))
        return 0;
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    if (rows.eof())
        return 0;
    // The list is taken out of the row first, because standardPriceClass receives the same
    // connection and a statement run there would replace this result.
    const QString list = rows.fieldByName(priceClasses).asString();
    return standardPriceClass(m_sql, m_dictionary, list);
}

int FreeObjectSearch::standardPriceClassByName(const QString &name)
{
    return standardPriceClassWhere(QStringLiteral("WHERE ") + column(DBTables::RO, QStringLiteral("NAME")) +
                                   QStringLiteral(" = ") + m_sql.quotedValue(name));
}

int FreeObjectSearch::standardPriceClassById(int rentObject)
{
    return standardPriceClassWhere(QStringLiteral("WHERE ") + column(DBTables::RO, QStringLiteral("ID")) +
                                   QStringLiteral(" = ") + number(rentObject));
}

/*
 * Builds one SELECT over the removed bookings joined with guest and rental object, and turns its
 * rows into display texts. The condition combines the period test with the type filter, and run
 * passes it to the database together with the joins and fields. Each row then goes through itemOf,
 * which formats dates, type and guest or gives a reason why it cannot. The first such reason ends
 * the reading, and the items collected before it are returned along with it.
 */
#include "billing/RemovedBookingsSearch.h"

#include "billing/BillingTables.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

#include <optional>

using namespace DBTables;

namespace {

// A column as table.column, so the joined tables never make it ambiguous.
QString qualified(DBTable table, const char *key)
{
    return BillingTables::table(table) + u'.' + BillingTables::column(table, key);
}

// Both bounds are included. The column's %1 stands twice in the pattern and one arg call fills
// both places.
QString between(const QString &column, int64_t start, int64_t end)
{
    return QStringLiteral("%1 >= %2 AND %1 <= %3").arg(column).arg(start).arg(end);
}

// By removal a single range test is enough. By stay there are three alternatives: arrival in the
// period, departure in it, or a stay reaching across it. For days 3 to 5, a stay from 1 to 10
// fails the first two but passes the third, as 1 <= 5 and 10 >= 3. AND binds tighter than OR, so
// the alternatives need no parentheses of their own.
QString periodCondition(const RemovedBookingsCriteria &criteria)
{
    if (criteria.byRemoveDate)
        return between(qualified(ASR, "REMOVEDATE"), criteria.start, criteria.end);
    const QString arrival = qualified(ASR, "START_DATE");
    const QString departure = qualified(ASR, "END_DATE");
    return between(arrival, criteria.start, criteria.end) + QStringLiteral(" OR ") +
           between(departure, criteria.start, criteria.end) + QStringLiteral(" OR ") +
           QStringLiteral("%1 <= %2 AND %3 >= %4").arg(arrival).arg(criteria.end).arg(departure).arg(criteria.start);
}

// Starts with AND because it is appended to the period test. Reservations and blocks alone give
// TYPE = '2' OR TYPE = '4' within the parentheses. At least one type must be chosen, or they stay
// empty.
QString typeFilter(const RemovedBookingsCriteria &criteria)
{
    const QString type = qualified(ASR, "TYPE");
    QStringList tests;
    // The codes must agree with the order of the texts in typeText, where 5 is "Stornierung", 2
    // "Reservierung", 4 "Sperrung" and 3 "Kontingent".
    const std::pair<bool, const char *> chosen[] = {{criteria.cancellations, "5"},
                                                    {criteria.reservations, "2"},
                                                    {criteria.blocks, "4"},
                                                    {criteria.allotments, "3"}};
    for (const auto &[isChosen, value] : chosen) {
        if (isChosen)
            tests << QStringLiteral("%1 = '%2'").arg(type, QLatin1String(value));
    }
    return QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
}

// LEFT JOIN keeps a removed booking in the result even when its guest or rental object has no row
// any more.
QString joins()
{
    return QStringLiteral(" LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %6")
        .arg(BillingTables::table(CU), qualified(ASR, "CUSTOMER"), qualified(CU, "ID"), BillingTables::table(RO),
             qualified(ASR, "RENTOBJECT"), qualified(RO, "ID"));
}

// The aliases keep the guest's NAME and the rental object's NAME apart; itemOf reads the joined
// columns by exactly these names.
QString fields()
{
    return QStringList{qualified(ASR, "START_DATE"), qualified(ASR, "END_DATE"), qualified(ASR, "REMOVEDATE"),
                       qualified(ASR, "TYPE"), qualified(RO, "NAME") + QStringLiteral(" AS roname"),
                       qualified(CU, "NAME") + QStringLiteral(" AS cuname"),
                       qualified(CU, "CITY") + QStringLiteral(" AS cucity"),
                       qualified(CU, "FIRSTNAME") + QStringLiteral(" AS cufirstname")}
        .join(u',');
}

// A stored day or moment as a date; nothing for a text that is no whole number.
std::optional<QString> dateText(const QString &stored)
{
    const std::optional<qint64> seconds = BillingTables::rowId(stored);
    if (!seconds)
        return std::nullopt;
    return shortDateText(civilDate(*seconds));
}

QString notAnInteger(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert.").arg(text);
}

// The row's item, or the reason it cannot be shown.
std::optional<RemovedBookingItem> itemOf(const KxDataSet &row, QString &error)
{
    const auto field = [&row](const QString &name) { return row.fieldByName(name).asString(); };
    RemovedBookingItem item;
    // Runs parallel to the array of targets below: both must keep the order removal, arrival,
    // departure, or dates land in the wrong column.
    const QString stored[] = {field(BillingTables::column(ASR, "REMOVEDATE")),
                              field(BillingTables::column(ASR, "START_DATE")),
                              field(BillingTables::column(ASR, "END_DATE"))};
    QString *shown[] = {&item.removeDate, &item.arrival, &item.departure};
    for (int index = 0; index < 3; ++index) {
        const std::optional<QString> date = dateText(stored[index]);
        if (!date) {
            error = notAnInteger(stored[index]);
            return std::nullopt;
        }
        *shown[index] = *date;
    }
    const QString type = field(BillingTables::column(ASR, "TYPE"));
    // An empty type is let through and shows as "-", as does a number outside 1 to 5; only other
    // text makes the row unreadable.
    if (!type.isEmpty() && !BillingTables::rowId(type)) {
        error = notAnInteger(type);
        return std::nullopt;
    }
    item.type = RemovedBookingsSearch::typeText(type);
    item.rentObject = field(QStringLiteral("roname"));
    // Gives "name ,first name city", with the blank before the comma.
    item.guest = field(QStringLiteral("cuname")) + QStringLiteral(" ,") + field(QStringLiteral("cufirstname")) +
                 u' ' + field(QStringLiteral("cucity"));
    return item;
}

} // namespace

namespace RemovedBookingsSearch {

// The parentheses around the period matter: without them the type filter would bind to the last of
// the OR alternatives only, and the others would let through every type.
QString condition(const RemovedBookingsCriteria &criteria)
{
    return u'(' + periodCondition(criteria) + u')' + typeFilter(criteria);
}

QString typeText(const QString &type)
{
    static const QStringList texts = {QStringLiteral("Buchung"), QStringLiteral("Reservierung"),
                                      QStringLiteral("Kontingent"), QStringLiteral("Sperrung"),
                                      QStringLiteral("Stornierung")};
    // The range is checked before the list is indexed: "3" takes index 2, "Kontingent", while "0"
    // and "6" give "-".
    const std::optional<qint64> number = BillingTables::rowId(type);
    return number && *number >= 1 && *number <= 5 ? texts[int(*number) - 1] : QStringLiteral("-");
}

RemovedBookingsResult run(KxSQL &sql, const RemovedBookingsCriteria &criteria)
{
    RemovedBookingsResult result;
    if (!sql.Select(BillingTables::table(ASR), fields(), joins() + QStringLiteral(" WHERE ") + condition(criteria)))
        return result;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        // On failure itemOf fills result.error directly, so leaving the loop is enough to report
        // it.
        const std::optional<RemovedBookingItem> item = itemOf(rows, result.error);
        if (!item)
            break;
        result.items.append(*item);
    }
    return result;
}

} // namespace RemovedBookingsSearch

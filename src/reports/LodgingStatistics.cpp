/*
 * Counts, for a period, the persons arriving, their nights and the owner amounts by the customer's
 * country, and the days on which each rental object was occupied. count() reads the bookings in
 * one query and adds each to its country's record and its object's set of days. table() turns
 * these counts into the chosen columns and closes with a sum row. Period bounds and booking dates
 * are Unix seconds, and the bounds themselves belong to the period.
 */
#include "reports/LodgingStatistics.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/PeriodEntries.h"
#include "db/ServerAnswerLimit.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"
#include "reports/ResultColumns.h"
#include "reports/SearchColumns.h"

namespace {

constexpr qint8 LodgingListType = 10;
constexpr double DaySeconds = 86400;
constexpr double DayOfUnixEpoch = 25569;
const QString SumCaption = QStringLiteral("Summe:");
const QString OccupiedRooms = QStringLiteral("Belegte Zimmertage: ");

// The values that checkedRows holds. They choose both the cell of a country and the way its column
// is summed, so the two must stay in step.
enum Position { Country = 0, Arrivals = 1, Stays = 2, OwnerAmount = 3 };

// Adds up the second field of every record in the list; a field that is no number adds 0. Records
// with 2 and 1 there give 3 persons.
int personsOf(const QString &list)
{
    TMiniDB persons;
    persons.WriteRawText(list);
    int total = 0;
    const qsizetype records = persons.GetRecordCount();
    for (qsizetype index = 0; index < records; ++index)
        total += SafeStrToInt(QString::fromUtf8(persons.GetRecord(index).value(1)), 0);
    return total;
}

// Finds the country's record or appends a new one, which keeps the order first met. The reference
// points into the list and may become invalid with the next append, so it must not be kept beyond
// the current booking.
sPersonsList_t &recordOf(QList<sPersonsList_t> &countries, const QString &country)
{
    for (sPersonsList_t &record : countries) {
        if (record.country == country)
            return record;
    }
    countries << sPersonsList_t{country};
    return countries.last();
}

QString cellOf(const sPersonsList_t &record, int position)
{
    switch (position) {
    case Country:
        return record.country;
    case Arrivals:
        return QString::number(record.arrivals);
    case Stays:
        return QString::number(record.stays);
    default:
        return NumberFormat::twoDecimals(record.ownerAmount);
    }
}

// The totals of the shown cells: whole numbers for arrivals and stays, the amounts as shown.
QString totalOf(const QList<ResultRow> &rows, qsizetype column, int position)
{
    double total = 0;
    for (const ResultRow &row : rows) {
        // The first column of a row is its caption, so every later one sits one place lower in
        // subItems: column 2 is subItems[1].
        const QString cell = column == 0 ? row.caption : row.subItems.value(column - 1);
        total += position == OwnerAmount ? SafeStrToFloat(cell, 0) : SafeStrToInt(cell, 0);
    }
    return position == OwnerAmount ? NumberFormat::twoDecimals(total) : QString::number(static_cast<qint64>(total));
}

ResultRow sumRow(const QList<ResultRow> &rows, const QList<int> &checkedRows, qsizetype roomDays)
{
    ResultRow sum;
    for (qsizetype column = 0; column < checkedRows.size(); ++column) {
        const int position = checkedRows[column];
        // The first column carries the label. When it is not the country, its total follows in the
        // same cell, as in "Summe: 12".
        if (column == 0)
            sum.caption = position == Country ? SumCaption : SumCaption + u' ' + totalOf(rows, column, position);
        else
            sum.subItems << totalOf(rows, column, position);
    }
    // Fills the extra column that table() appends after the chosen ones, so it has to be the last
    // cell.
    sum.subItems << OccupiedRooms + QString::number(roomDays);
    return sum;
}

} // namespace

LodgingStatistics::LodgingStatistics(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

// The select list for count(), which reads its values by full field name. A column read there must
// be added here as well.
InlineTexts LodgingStatistics::fields() const
{
    InlineTexts fields(m_sql.dialect());
    for (const char *key : {"ID", "START_DATE", "END_DATE", "OW_AMOUNT", "PERSONS", "RENTOBJECT"})
        fields.addColumn(m_dictionary, DBTables::AS, m_dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)));
    fields.addColumn(m_dictionary, DBTables::CU, m_dictionary.getFieldName(DBTables::CU, QStringLiteral("COUNTRY")));
    return fields;
}

QString LodgingStatistics::condition(const QString &from, const QString &to, const QString &bookingFilter)
{
    const QString a = m_dictionary.getTableName(DBTables::AS);
    const QString cu = m_dictionary.getTableName(DBTables::CU);
    const auto column = [this, &a](const char *key) {
        return a + u'.' + m_dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString start = column("START_DATE");
    const QString end = column("END_DATE");
    // AND binds tighter than OR, so the brackets hold three cases: the stay starts in the period,
    // ends in it, or overlaps it. They also keep the conditions that follow valid for all three.
    // bookingFilter is appended as it is and must therefore be empty or begin with its own AND.
    return QStringLiteral(" LEFT JOIN ") + cu + QStringLiteral(" ON ") + column("CUSTOMER") + QStringLiteral(" = ") +
           cu + u'.' + m_dictionary.getFieldName(DBTables::CU, QStringLiteral("ID")) + QStringLiteral(" WHERE (") +
           start + " >= " + from + " AND " + start + " <= " + to + " OR " + end + " >= " + from + " AND " + end +
           " <= " + to + " OR " + start + " <= " + to + " AND " + end + " >= " + from + u')' +
           PeriodEntries::startsNear(m_sql, m_dictionary, from, to) + " AND " + column("TYPE") + " = '1' " +
           bookingFilter +
           // The countries are listed in the order first met: the same on every engine by booking id.
           " ORDER BY " + column("ID");
}

// Nights of a stay that fall into the period, split so that adjoining periods add up. A stay from
// day 28 to 33 gives 2 in a period ending on day 30; in the next, starting on day 31, it gives 33
// - 31 + 1 = 3, together the 5 nights of the stay.
double LodgingStatistics::nights(double start, double end, double first, double last)
{
    const bool arrivedBefore = first > start;
    const bool departsAfter = end > last;
    const double s = arrivedBefore ? first : start;
    const double e = departsAfter ? last : end;
    const double n = (e - s) / DaySeconds;
    // Arrival and departure on the same day count as 1 night, and so does a departure on the first
    // day of the period.
    if (n == 0)
        // The night of a stay arriving on the last day and departing later belongs to the next
        // period, whose first day adds it.
        return departsAfter && !arrivedBefore ? 0 : 1;
    return n > 0 && arrivedBefore ? n + 1 : n;
}

// Both ends are included: day 5 to 8 adds four days. A following stay from 8 to 10 adds only two
// more, as the set already holds day 8. They meet only when the instants are equal, since the time
// of day remains in the value as a fraction.
void LodgingStatistics::addStayDays(std::set<double> &days, double start, double end)
{
    for (double instant = start; instant <= end; instant += DaySeconds)
        days.insert(instant / DaySeconds + DayOfUnixEpoch);
}

// Returns empty counts when the query is refused. Each booking found brings its whole owner
// amount, even if part of the stay lies outside the period, while nights and days are cut to it.
LodgingStatistics::Counts LodgingStatistics::count(const QString &from, const QString &to, const QString &bookingFilter)
{
    // A period of many years on a large agency.
    const ServerAnswerLimit::LongWork counting;
    Counts counts;
    const InlineTexts texts = fields();
    if (!texts.select(m_sql, m_dictionary.getTableName(DBTables::AS), condition(from, to, bookingFilter)))
        return counts;
    const auto name = [this](DBTable table, const char *key) {
        return m_dictionary.getFullFieldName(table, QString::fromLatin1(key));
    };
    const QString countryName = name(DBTables::CU, "COUNTRY");
    const QString startName = name(DBTables::AS, "START_DATE");
    const QString endName = name(DBTables::AS, "END_DATE");
    const QString personsName = name(DBTables::AS, "PERSONS");
    const QString amountName = name(DBTables::AS, "OW_AMOUNT");
    const QString objectName = name(DBTables::AS, "RENTOBJECT");
    const double first = static_cast<double>(SafeStrToInt64(from, 0));
    const double last = static_cast<double>(SafeStrToInt64(to, 0));
    // Keyed by rental object, so one day occupied in two objects counts as two room days.
    std::map<int, std::set<double>> occupied;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        sPersonsList_t &record = recordOf(counts.countries, rows.fieldByName(countryName).asString());
        const double start = static_cast<double>(SafeStrToInt64(rows.fieldByName(startName).asString(), 0));
        const double end = static_cast<double>(SafeStrToInt64(rows.fieldByName(endName).asString(), 0));
        const int persons = personsOf(rows.fieldByName(personsName).asString());
        // Guests who came before the period are not arrivals in it, though their nights still
        // count.
        if (start >= first)
            record.arrivals += persons;
        // Summed in double: single precision loses cents over a few hundred bookings.
        record.ownerAmount += SafeStrToFloat(rows.fieldByName(amountName).asString(), 0);
        // Nights weighted by persons: 2 persons for 3 nights add 6. The cast drops any fraction of
        // a night.
        record.stays = static_cast<int>(record.stays + persons * nights(start, end, first, last));
        addStayDays(occupied[SafeStrToInt(rows.fieldByName(objectName).asString(), 0)], std::max(start, first),
                    std::min(end, last));
    }
    for (const auto &[object, days] : occupied)
        counts.roomDays += static_cast<qsizetype>(days.size());
    return counts;
}

ResultTable LodgingStatistics::table(const Counts &counts, const QList<int> &checkedRows)
{
    ResultTable result;
    result.columns = checkedResultColumns(LodgingListType, checkedRows);
    // A column without a caption for the room days, which only the sum row fills.
    result.columns << ResultColumn{QString(), ResultColumnWidth, LodgingListType, SearchColumns::AlignRight};
    for (const sPersonsList_t &record : counts.countries) {
        QStringList cells;
        for (const int position : checkedRows)
            cells << cellOf(record, position);
        result.rows << cellsRow(cells);
    }
    // Without countries there is no sum row either.
    if (result.rows.isEmpty())
        return result;
    const ResultRow sum = sumRow(result.rows, checkedRows, counts.roomDays);
    // Two empty rows set the sum apart. It is worked out before they are added, from the country
    // rows alone.
    result.rows << ResultRow{} << ResultRow{} << sum;
    return result;
}

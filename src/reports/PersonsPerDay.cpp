/*
 * Counts guests per day and person type over a period and lays the counts out as a result table.
 * countDays selects the stays with the WHERE text from condition, cuts each one to the period and
 * adds its persons to the days it covers. table then turns that map into columns and rows without
 * touching the database. The map is keyed by seconds, so its order is the order of the rows. A
 * failed query gives an empty map, from which table makes the two fixed columns and no rows.
 */
#include "reports/PersonsPerDay.h"

#include "db/DBAdapter.h"
#include "db/InlineTexts.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/PeriodEntries.h"
#include "db/ServerAnswerLimit.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "reports/SearchColumns.h"

#include <algorithm>

namespace {

constexpr qint8 PersonsPerDayListType = 11;
constexpr int ColumnWidth = 100;

// Joins the ways a stay may lie to the period f to t. For a period from day 10 to day 20, a stay
// from 12 to 15 is always chosen, one from 5 to 12 needs arrivals, one from 15 to 25 needs
// departures, and one from 5 to 25 needs both. A stay that meets several alternatives is still one
// row, as they are joined by OR.
QString alternatives(const PersonsPerDayOptions &options, const QString &s, const QString &e, const QString &f,
                     const QString &t)
{
    const QString covers = s + "<=" + f + " AND " + e + ">=" + t;
    const QString endsWithin = s + "<=" + f + " AND " + e + ">=" + f + " AND " + e + "<=" + t;
    const QString beginsWithin = s + ">=" + f + " AND " + s + "<=" + t + " AND " + e + ">=" + t;
    const QString within = s + ">=" + f + " AND " + e + "<=" + t;
    QStringList chosen;
    if (options.arrivals && options.departures)
        chosen << covers;
    if (options.arrivals)
        chosen << endsWithin;
    if (options.departures)
        chosen << beginsWithin;
    chosen << within;
    for (QString &alternative : chosen)
        alternative = u'(' + alternative + u')';
    return chosen.join(QStringLiteral(" OR "));
}

// With neither option set the condition turns round and selects the entries whose type is neither
// 1 nor 2.
QString typeCondition(const PersonsPerDayOptions &options, const QString &c)
{
    if (options.bookings && options.reservations)
        return " AND (" + c + " = '1' OR " + c + " = '2') ";
    if (options.bookings)
        return " AND (" + c + " = '1') ";
    if (options.reservations)
        return " AND (" + c + " = '2') ";
    return " AND (" + c + " != '1' AND " + c + " != '2') ";
}

QString dayCaption(int64_t seconds)
{
    return shortDateText(civilDate(seconds));
}

} // namespace

PersonsPerDay::PersonsPerDay(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QString PersonsPerDay::condition(const QString &from, const QString &to, const PersonsPerDayOptions &options,
                                 const QString &bookingFilter)
{
    const QString s = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString e = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const QString c = m_dictionary.getTableName(DBTables::AS) + u'.' +
                      m_dictionary.getFieldName(DBTables::AS, QStringLiteral("TYPE"));
    // The alternatives need their outer parentheses because AND binds tighter than OR; without
    // them the later conditions would apply to the last alternative only. bookingFilter is
    // appended as it stands, so unless empty it must bring its own AND.
    return QStringLiteral("WHERE (") + alternatives(options, s, e, from, to) + u')' +
           PeriodEntries::startsNear(m_sql, m_dictionary, from, to) + typeCondition(options, c) + bookingFilter;
}

PersonsPerDay::DayTable PersonsPerDay::countDays(const QString &from, const QString &to,
                                                 const PersonsPerDayOptions &options, const QString &bookingFilter)
{
    // A period of many years on a large agency.
    const ServerAnswerLimit::LongWork counting;
    DayTable days;
    const QString table = m_dictionary.getTableName(DBTables::AS);
    const QString startName = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString endName = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const QString personsName = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("PERSONS"));
    // Only the three columns counted are fetched; the rows are those of every column.
    InlineTexts fields(m_sql.dialect());
    for (const char *key : {"START_DATE", "END_DATE", "PERSONS"})
        fields.addColumn(m_dictionary, DBTables::AS, m_dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)));
    if (!fields.select(m_sql, table, condition(from, to, options, bookingFilter)))
        return days;
    // Seconds are compared as numbers: as texts, a nine-digit start before 2001 would sort after
    // the period's first day and count days before the period.
    const int64_t first = SafeStrToInt64(from, 0);
    const int64_t last = SafeStrToInt64(to, 0);
    KxDataSet &rows = m_sql.getDataSet();
    TMiniDB persons;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Cutting to the period keeps days outside it out of the map. For a period from day 10 to
        // day 20, a stay from day 8 to day 12 starts at 10 with 2 nights and counts on days 10, 11
        // and 12.
        const int64_t start = std::max(SafeStrToInt64(rows.fieldByName(startName).asString(), 0), first);
        const int64_t end = std::min(SafeStrToInt64(rows.fieldByName(endName).asString(), 0), last);
        const int64_t nights = (end - start) / SecondsPerDay;
        persons.ClearDB();
        persons.WriteRawText(rows.fieldByName(personsName).asString());
        const qsizetype records = persons.GetRecordCount();
        for (qsizetype index = 0; index < records; ++index) {
            const QByteArrayList record = persons.GetRecord(index);
            const QByteArray type = record.value(0);
            // A missing or unreadable number counts as 0, but the addition below still creates the
            // entry, so the type gets its column and the day its row.
            const int count = SafeStrToInt(QString::fromUtf8(record.value(1)), 0);
            // The loop includes nights itself, so the departure day counts too. Keys step in whole
            // days from the start, so two stays share a row only if their starts lie whole days
            // apart.
            for (int64_t day = 0; day <= nights; ++day)
                days[start + day * SecondsPerDay][type] += count;
        }
    }
    return days;
}

ResultTable PersonsPerDay::table(const DayTable &days)
{
    // The types are collected before any row is written, since all rows need the same columns. If
    // the first day has only "Kind" and the second adds "Erwachsene", "Kind" stays in front.
    QList<QByteArray> types;
    for (const auto &[day, counts] : days) {
        for (const auto &[type, count] : counts) {
            if (!types.contains(type))
                types << type;
        }
    }
    ResultTable result;
    const auto addColumn = [&result](const QString &caption) {
        result.columns << ResultColumn{caption, ColumnWidth, PersonsPerDayListType,
                                       getColumnAlignment(PersonsPerDayListType, caption)};
    };
    addColumn(QStringLiteral("Datum"));
    for (const QByteArray &type : types)
        addColumn(QString::fromUtf8(type));
    addColumn(QStringLiteral("Personen"));
    for (const auto &[day, counts] : days) {
        // The caption fills the "Datum" column; subItems must follow the order of the remaining
        // columns.
        ResultRow row;
        row.caption = dayCaption(day);
        int total = 0;
        for (const QByteArray &type : types) {
            const auto found = counts.find(type);
            const int count = found == counts.end() ? 0 : found->second;
            row.subItems << QString::number(count);
            total += count;
        }
        row.subItems << QString::number(total);
        result.rows << row;
    }
    return result;
}

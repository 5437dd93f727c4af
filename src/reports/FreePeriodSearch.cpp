/*
 * Finds the stretches of a period in which a rental object has no entry, and lists each as a table
 * row with a price. build reads all objects and all entries with one query each and matches them
 * in memory by object id. freeDates turns the entries of an object into gaps, and the object's
 * standard price class then prices the first night of each gap. Each result is read completely
 * into lists before the next query goes through the same KxSQL.
 */
#include "reports/FreePeriodSearch.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/PeriodEntries.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"
#include "reports/ResultColumns.h"
#include "reports/SearchColumns.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr qint8 FreePeriodListType = 5;
const QString StandardFlag = QStringLiteral("1");

enum FreePeriodColumn { ObjectColumn = 0, StartColumn = 1, EndColumn = 2, DaysColumn = 3, PriceColumn = 4 };

// QString::toInt alone would accept "+5" and " 5"; both are refused here, so the caller treats
// them as names. A minus sign still passes.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok, 10);
    if (!ok || text.contains(u'+') || text.contains(u' '))
        return std::nullopt;
    return id;
}

// The price class of that name, the last matching row winning, else the one found so far; the
// name reaches SQL quoted.
int priceClassByName(KxSQL &sql, const DBAdapter &dictionary, const QString &name, int found)
{
    const QString where = QStringLiteral("WHERE ") + dictionary.getFullFieldName(DBTables::PC, QStringLiteral("NAME")) +
                          QStringLiteral(" = ") + sql.quotedValue(name);
    int id = found;
    if (!sql.Select(dictionary.getTableName(DBTables::PC), QStringLiteral("*"), where))
        return id;
    const QString idColumn = dictionary.getFullFieldName(DBTables::PC, QStringLiteral("ID"));
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        id = SafeStrToInt(rows.fieldByName(idColumn).asString(), 0);
    return id;
}

QString dateText(int64_t seconds)
{
    return shortDateText(civilDate(seconds));
}

} // namespace

const QString FreePeriodSearch::NoPriceClass = QStringLiteral("Keine aktive Preisklasse gefunden.");

FreePeriodSearch::FreePeriodSearch(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals)
    : m_sql(sql), m_dictionary(dictionary), m_globals(globals)
{
}

// Sweeps once over the entries, which must be sorted by start, and remembers up to where the
// period is covered. For days 1 to 10 with entries 2 to 4 and 3 to 6, the gap 1 to 2 is added, the
// mark moves to 4, the second entry leaves no gap and moves it to 6, and 6 to 10 closes the list.
// Without entries the whole period is one gap.
QList<sFreeDates_t> FreePeriodSearch::freeDates(const QList<OccupiedSpan> &entriesByStart, int64_t from, int64_t to)
{
    QList<sFreeDates_t> free;
    int64_t coveredUntil = from;
    const auto addGap = [&free](int64_t start, int64_t end) {
        // The division drops gaps shorter than a full day, and also the negative ones that arise
        // when entries overlap or reach beyond the period.
        if ((end - start) / SecondsPerDay >= 1)
            free.append({start, end, {}});
    };
    for (const OccupiedSpan &entry : entriesByStart) {
        addGap(coveredUntil, entry.start);
        // The maximum matters for an entry inside a longer one: after 2 to 9, an entry 3 to 5 must
        // not pull the mark back to 5.
        coveredUntil = std::max(coveredUntil, entry.end);
    }
    addGap(coveredUntil, to);
    return free;
}

// Field 0 of a record holds a price class id or name, field 2 the standard flag. Among flagged ids
// the last wins, so 4 followed by 9 gives 9. A result of 0 means none was found, which build shows
// as NoPriceClass.
int FreePeriodSearch::standardPriceClass(KxSQL &sql, const DBAdapter &dictionary, const QString &priceClasses)
{
    TMiniDB list;
    list.WriteRawText(priceClasses);
    int priceClass = 0;
    for (qsizetype index = 0; index < list.GetRecordCount(); ++index) {
        const QStringList record = list.GetRecordText(index);
        if (record.value(2) != StandardFlag)
            continue;
        const std::optional<int> id = wholeNumber(record.value(0));
        if (id) {
            priceClass = *id;
            continue;
        }
        // The first flagged record without a numeric id ends the walk: the last flagged record of
        // the list is looked up by its name, with the id found so far as fallback. The backward
        // search always returns, at the latest at index, whose record is flagged.
        for (qsizetype last = list.GetRecordCount() - 1; last >= index; --last) {
            const QStringList candidate = list.GetRecordText(last);
            if (candidate.value(2) == StandardFlag)
                return priceClassByName(sql, dictionary, candidate.value(0), priceClass);
        }
    }
    return priceClass;
}

// The type is the position in Prefixes as text: "2" with "45,00" gives "Tagespreis pro
// Person->(45,00)". Any other type, an empty one included, gives an empty text.
QString FreePeriodSearch::priceText(const QString &priceClassType, const QString &amount)
{
    static const std::array<QString, 4> Prefixes = {
        QStringLiteral("Tagespreis ->("), QStringLiteral("Pauschalpreis ->("),
        QStringLiteral("Tagespreis pro Person->("), QStringLiteral("Pauschalpreis pro Person->(")};
    for (std::size_t type = 0; type < Prefixes.size(); ++type) {
        if (priceClassType == QString::number(type))
            return Prefixes[type] + amount + u')';
    }
    return {};
}

ResultTable FreePeriodSearch::build(const FreePeriodRequest &request)
{
    ResultTable table;
    table.columns = checkedResultColumns(FreePeriodListType, request.checkedRows);
    const int64_t from = SafeStrToInt64(request.from, 0);
    const int64_t to = SafeStrToInt64(request.to, 0);
    PriceClassLoader loader(m_sql, m_globals, m_dictionary);
    const QList<sRentobjects_t> objects = rentObjects(request.rentObjectFilter);
    const QHash<int, QList<OccupiedSpan>> entriesByObject = entries(request);
    for (const sRentobjects_t &object : objects) {
        // An object without entries gets an empty list here and so counts as free for the whole
        // period.
        const QList<sFreeDates_t> free = freeDates(entriesByObject.value(object.id), from, to);
        if (free.isEmpty())
            continue;
        // Determined only after the check for gaps, since a class given by name costs a query.
        const int priceClass = standardPriceClass(m_sql, m_dictionary, object.priceClasses);
        for (sFreeDates_t period : free) {
            // Only the first night of the gap is priced, however long the gap is.
            period.price = priceClass == 0 ? NoPriceClass : nightPrice(loader, priceClass, period.start);
            table.rows << row(object, period, request.checkedRows);
        }
    }
    return table;
}

// In id order, so that every engine lists the objects alike.
QList<sRentobjects_t> FreePeriodSearch::rentObjects(const QString &filter)
{
    const QString id = m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString name = m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("NAME"));
    const QString priceClasses = m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("PRICECLASSES"));
    // Unlike the booking filter, this filter must come without a leading AND, as it directly
    // follows WHERE.
    const QString where =
        (filter.isEmpty() ? QString() : QStringLiteral("WHERE ") + filter) + QStringLiteral(" ORDER BY ") + id;
    QList<sRentobjects_t> objects;
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), QStringList{id, name, priceClasses}.join(u','), where))
        return objects;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        objects << sRentobjects_t{SafeStrToInt(rows.fieldByName(id).asString(), 0), rows.fieldByName(name).asString(),
                                  rows.fieldByName(priceClasses).asString()};
    return objects;
}

// Every entry of any type that touches the period and passes the booking filter, per rental
// object by start: one statement for all objects, read from around the period (the same rows as
// "starts, ends or lies in the period" for every entry whose start is not after its end).
QHash<int, QList<OccupiedSpan>> FreePeriodSearch::entries(const FreePeriodRequest &request)
{
    const auto field = [this](const char *key) {
        return m_dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString start = field("START_DATE");
    const QString end = field("END_DATE");
    const QString rentObject = field("RENTOBJECT");
    // The parentheses keep the period condition whole when the booking filter follows with its own
    // AND. freeDates relies on the order by start within each object.
    const QString where = QStringLiteral("WHERE (") +
                          PeriodEntries::touching(m_sql, m_dictionary, request.from, request.to) + u')' +
                          request.bookingFilter + QStringLiteral(" ORDER BY ") + rentObject + u',' + start;
    QHash<int, QList<OccupiedSpan>> spans;
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS), QStringList{rentObject, start, end}.join(u','), where))
        return spans;
    // The columns in the order selected; an entry without an object belongs to none.
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!rows.field(0).isNull())
            spans[SafeStrToInt(rows.field(0).asString(), 0)] << OccupiedSpan{
                SafeStrToInt64(rows.field(1).asString(), 0), SafeStrToInt64(rows.field(2).asString(), 0)};
    }
    return spans;
}

// The price of the one night from the day given, without travellers and without messages.
QString FreePeriodSearch::nightPrice(PriceClassLoader &loader, int priceClass, int64_t night)
{
    FieldMap fields{{QStringLiteral("START_DATE"), QString::number(night)},
                    {QStringLiteral("END_DATE"), QString::number(night + SecondsPerDay)},
                    {QStringLiteral("PRICECLASS"), QString::number(priceClass)},
                    {QStringLiteral("PERSONS"), QString()}};
    {
        // The engine is created only for its effect on fields: type and amount are read from the
        // same map afterwards.
        const PriceClassCalc engine(loader, &fields, 0);
    }
    const auto type = fields.find(QStringLiteral("PRICECLASS_TYPE"));
    // Without a type the price stays empty; with a type but no amount, the subscript inserts an
    // empty text and the brackets stay empty.
    return type == fields.end() ? QString() : priceText(type->second, fields[QStringLiteral("PRICECLASS_VAL")]);
}

ResultRow FreePeriodSearch::row(const sRentobjects_t &object, const sFreeDates_t &free,
                                const QList<int> &checkedRows) const
{
    QStringList cells;
    for (int column : checkedRows) {
        switch (column) {
        case ObjectColumn:
            cells << object.name;
            break;
        case StartColumn:
            cells << dateText(free.start);
            break;
        case EndColumn:
            cells << dateText(free.end);
            break;
        case DaysColumn:
            // A gap from day 6 to day 10 counts 4 days, as the end day itself is not included.
            cells << QString::number((free.end - free.start) / SecondsPerDay);
            break;
        case PriceColumn:
            cells << free.price;
            break;
        // An unknown column still takes a cell, so the cells after it keep their places.
        default:
            cells << QString();
        }
    }
    ResultRow result;
    // The first checked column becomes the caption and the rest the sub-items; with none checked,
    // value and mid yield an empty row.
    result.caption = cells.value(0);
    result.subItems = cells.mid(1);
    return result;
}

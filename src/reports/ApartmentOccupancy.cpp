/*
 * Counts how far each rental object was taken over a period and lays the figures out as a result
 * table. build runs three statements: person types, which fix the columns and each record's
 * starting types, then rental objects, then entries. Each method copies its rows out before the
 * next statement runs, since they all read the one data set of m_sql. The counting follows in
 * memory: startRecord, addEntry for each entry, then finish, whose shares need the final sums;
 * table comes last.
 */
#include "reports/ApartmentOccupancy.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/InlineTexts.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/PeriodEntries.h"
#include "db/ServerAnswerLimit.h"
#include "platform/CivilTime.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"
#include "reports/SearchColumns.h"

#include <QHash>
#include <cmath>

namespace {

constexpr qint8 OccupancyListType = 9;
constexpr int ColumnWidth = 100;
// The column-table rows from "Personen" on follow the person-type columns.
constexpr int FirstRowAfterPersonTypes = 9;

// The values are row numbers of the column table, so the order is fixed. PersonCountColumn is 9,
// the row from which the columns stand behind the person types.
enum OccupancyColumn {
    ObjectColumn = 0,
    DaysColumn,
    BookingsColumn,
    ReservationsColumn,
    StornoColumn,
    SuspensionColumn,
    ContingentColumn,
    FreeColumn,
    TimeEfficiencyColumn,
    PersonCountColumn,
    PersonEfficiencyColumn
};

} // namespace

// Person lists repeat a lot; each distinct text is read once per run.
class ApartmentOccupancy::PersonLists {
public:
    // The reference holds until a further text is inserted, since QHash may move its values then;
    // callers copy the list or finish with it before the next call.
    const PersonList &of(const QString &text)
    {
        auto found = m_lists.constFind(text);
        if (found == m_lists.cend())
            found = m_lists.insert(text, read(text));
        return *found;
    }

private:
    static PersonList read(const QString &text)
    {
        PersonList persons;
        if (text.isEmpty())
            return persons;
        TMiniDB list;
        list.WriteRawText(text);
        for (qsizetype index = 0; index < list.GetRecordCount(); ++index) {
            const QStringList record = list.GetRecordText(index);
            persons.append({record.value(0), SafeStrToInt(record.value(1), 0)});
        }
        return persons;
    }

    QHash<QString, PersonList> m_lists;
};

namespace {

QString cell(const sWorkLoad_t &work, const QString &name, int row)
{
    switch (row) {
    case ObjectColumn:
        return name;
    case DaysColumn:
        return QString::number(work.days);
    case BookingsColumn:
        return NumberFormat::general(work.bookings);
    case ReservationsColumn:
        return NumberFormat::wholeNumber(work.reservations);
    case StornoColumn:
        return NumberFormat::wholeNumber(work.storno);
    case SuspensionColumn:
        return NumberFormat::wholeNumber(work.suspension);
    case ContingentColumn:
        return NumberFormat::wholeNumber(work.contingent);
    case FreeColumn:
        return NumberFormat::wholeNumber(work.free);
    case TimeEfficiencyColumn:
        return ApartmentOccupancy::percentText(work.timeEfficiency);
    case PersonCountColumn:
        return NumberFormat::general(work.personCount);
    case PersonEfficiencyColumn:
        return ApartmentOccupancy::percentText(work.personEfficiency);
    default:
        return {};
    }
}

// The share in per cent, reckoned in extended precision and kept as a float; 100 for no base.
float efficiency(long double used, qint32 base)
{
    if (base == 0)
        return 100.0F;
    // 7 used of 28 give 7 * (100 / 28), that is 25.
    return static_cast<float>(used * (100.0L / base));
}

} // namespace

// sql and dictionary are kept by reference and must outlive the object. letEventsThrough is called
// without a check, so it must hold a function.
ApartmentOccupancy::ApartmentOccupancy(KxSQL &sql, const DBAdapter &dictionary, std::function<void()> letEventsThrough)
    : m_sql(sql), m_dictionary(dictionary), m_letEventsThrough(std::move(letEventsThrough))
{
}

sWorkLoad_t ApartmentOccupancy::startRecord(qint32 days, qint32 capacity, const QMap<QString, qint32> &personTypes)
{
    sWorkLoad_t work;
    work.days = days;
    work.persons = capacity;
    // All days count as free at first; addEntry takes the occupied ones off.
    work.free = static_cast<float>(days);
    work.personTypes = personTypes;
    return work;
}

// Cuts the entry to the period, adds its nights to the counter of its type and takes them off the
// free nights. Of an entry from two days before the period to five days into it, five nights
// count. The caller passes entries that touch the period.
void ApartmentOccupancy::addEntry(sWorkLoad_t &work, const OccupancyEntry &entry, double from, double to)
{
    double start = entry.start;
    double end = entry.end;
    if (start < from)
        start = from;
    if (end > to)
        end = to;
    // Only complete days count: 2.5 days are 2 nights.
    const auto nights = static_cast<float>(std::trunc((end - start) / SecondsPerDay));
    switch (entry.type) {
    case 1:
        work.bookings += nights;
        break;
    case 2:
        work.reservations += nights;
        break;
    case 3:
        work.contingent += nights;
        break;
    case 4:
        work.suspension += nights;
        break;
    case 5:
        work.storno += nights;
        break;
    default:
        break;
    }
    // Reckoned again in whole numbers for the free nights and person-nights; an entry of less than
    // a day changes neither.
    const int64_t wholeNights = static_cast<int64_t>(end - start) / SecondsPerDay;
    if (wholeNights <= 0)
        return;
    // Taken off whatever the type is, also for a type without a counter above. Entries that
    // overlap are each taken off, so the value can fall below 0.
    work.free -= static_cast<float>(wholeNights);
    for (const auto &[type, count] : entry.persons) {
        const auto personNights = static_cast<qint32>(wholeNights * count);
        // 3 nights with 2 persons of a type are 6 person-nights. A type the record was not started
        // with gets added here; table shows just the types it is given, but personCount includes
        // it.
        work.personTypes[type] += personNights;
        work.personCount += static_cast<float>(personNights);
    }
}

void ApartmentOccupancy::finish(sWorkLoad_t &work)
{
    // Days less free nights are the occupied ones: 30 days with 21 free give 9 of 30, so 30 %.
    work.timeEfficiency = efficiency(static_cast<long double>(work.days) - work.free, work.days);
    // The base is what a fully taken object would give: 30 days for 4 persons are 120
    // person-nights, so 60 of them are 50 %.
    const auto product = static_cast<qint32>(static_cast<int64_t>(work.days) * work.persons);
    work.personEfficiency = efficiency(work.personCount, product);
}

QString ApartmentOccupancy::percentText(float value)
{
    QString text = NumberFormat::twoDecimals(value);
    const bool negative = text.startsWith(u'-');
    // The sign goes off first so that the separator's position counts digits only: "-5,25" becomes
    // "-05,25 %", while "12,50" has it at 2 and needs no zero.
    if (negative)
        text.remove(0, 1);
    const qsizetype separator = text.indexOf(FormatSettings::current().decimalSeparator);
    if (separator == 1)
        text.prepend(u'0');
    return (negative ? QStringLiteral("-") : QString()) + text + QStringLiteral(" %");
}

// Puts the columns together first, then one row per record in the map's name order. checkedRows
// must be valid rows of the column table, as they index it directly.
ResultTable ApartmentOccupancy::table(const QMap<QString, sWorkLoad_t> &workMap,
                                      const QMap<QString, qint32> &personTypes, const QList<int> &checkedRows)
{
    const SearchColumnTable columnTable = getColumnTable(OccupancyListType);
    // Column-table rows, or -1 - n for the n-th person type.
    QList<int> layout;
    for (int row : checkedRows) {
        if (row < FirstRowAfterPersonTypes)
            layout << row;
    }
    // The third type is -3, and -1 - (-3) leads back to index 2 of the names. The types are added
    // whether or not any rows are checked.
    for (int type = 0; type < personTypes.size(); ++type)
        layout << -1 - type;
    for (int row : checkedRows) {
        if (row >= FirstRowAfterPersonTypes)
            layout << row;
    }
    // keys() follows the map order, and captions and cells both take their type name from this
    // list, so a column means the same type in both.
    const QStringList typeNames = personTypes.keys();
    ResultTable result;
    for (int column : layout) {
        const QString caption =
            column >= 0 ? QString::fromUtf8(columnTable.rows[column].caption) : typeNames[-1 - column];
        result.columns << ResultColumn{caption, ColumnWidth, OccupancyListType,
                                       getColumnAlignment(OccupancyListType, caption)};
    }
    for (auto work = workMap.cbegin(); work != workMap.cend(); ++work) {
        QStringList cells;
        for (int column : layout)
            cells << (column >= 0 ? cell(*work, work.key(), column)
                                  : QString::number(work->personTypes.value(typeNames[-1 - column])));
        ResultRow row;
        row.caption = cells.value(0);
        row.subItems = cells.mid(1);
        result.rows << row;
    }
    return result;
}

// Every person type of the entries touching the period (apartment group or owner, any company):
// these fix the person-type columns.
QMap<QString, qint32> ApartmentOccupancy::personTypes(const QString &overlap, const QString &bookingFilter,
                                                      PersonLists &lists)
{
    const QString persons = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("PERSONS"));
    QMap<QString, qint32> types;
    const QString where = QStringLiteral(" WHERE (") + overlap + QStringLiteral(") ") + bookingFilter;
    InlineTexts fields(m_sql.dialect());
    fields.addColumn(m_dictionary, DBTables::AS, persons);
    // A failed select gives no types, and so no person-type columns.
    if (!fields.select(m_sql, m_dictionary.getTableName(DBTables::AS), where))
        return types;
    KxDataSet &rows = m_sql.getDataSet();
    const int column = rows.fieldIndex(persons);
    for (rows.first(); !rows.eof(); rows.next()) {
        // The 0 is the starting count each record takes over.
        for (const auto &[type, count] : lists.of(rows.field(column).asString()))
            types.insert(type, 0);
    }
    return types;
}

// In id order, so that every engine shows the same record for a shared name.
QList<ApartmentOccupancy::RentObject> ApartmentOccupancy::rentObjects(const QString &filter)
{
    const QString id = m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString name = m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("NAME"));
    const QString capacity = m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("PERSONS"));
    const QString where =
        (filter.isEmpty() ? QString() : QStringLiteral("WHERE ") + filter) + QStringLiteral(" ORDER BY ") + id;
    QList<RentObject> objects;
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), QStringList{id, name, capacity}.join(u','), where))
        return objects;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        objects << RentObject{SafeStrToInt(rows.fieldByName(id).asString(), 0),
                              SafeStrToInt(rows.fieldByName(capacity).asString(), 0),
                              rows.fieldByName(name).asString()};
    return objects;
}

// The entries of all objects in one statement, per object by start.
QHash<int, QList<OccupancyEntry>> ApartmentOccupancy::entries(const QString &overlap, const QString &companyFilter,
                                                              PersonLists &lists)
{
    const auto field = [this](const char *key) {
        return m_dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString rentObject = field("RENTOBJECT");
    const QString start = field("START_DATE");
    const QString where = QStringLiteral("WHERE (") + overlap + u')' + companyFilter + QStringLiteral(" ORDER BY ") +
                          rentObject + u',' + start;
    QHash<int, QList<OccupancyEntry>> byObject;
    InlineTexts fields(m_sql.dialect());
    // This order sets the positions read below: rental object 0, start 1, end 2, type 3, persons
    // 5.
    for (const QString &column : {rentObject, start, field("END_DATE"), field("TYPE"), field("COMPANY_ID")})
        fields.add(column);
    fields.addColumn(m_dictionary, DBTables::AS, field("PERSONS"));
    if (!fields.select(m_sql, m_dictionary.getTableName(DBTables::AS), where))
        return byObject;
    // The columns in the order selected; an entry without an object belongs to none. A year of a
    // large agency has hundreds of thousands: each value is taken as the number it is.
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.field(0).isNull())
            continue;
        byObject[rows.field(0).asInteger()] << OccupancyEntry{rows.field(1).asFloat(), rows.field(2).asFloat(),
                                                              rows.field(3).asInteger(),
                                                              lists.of(rows.field(5).asString())};
    }
    return byObject;
}

ResultTable ApartmentOccupancy::build(const OccupancyRequest &request)
{
    // A period of many years on a large agency.
    const ServerAnswerLimit::LongWork counting;
    // From the 1st to the 8th are 7 days: the last day only bounds the nights.
    const auto days =
        static_cast<qint32>((SafeStrToInt64(request.to, 0) - SafeStrToInt64(request.from, 0)) / SecondsPerDay);
    // Shared by both reads of person lists, so a text met in the first is not parsed again in the
    // second.
    PersonLists lists;
    const QString overlap = PeriodEntries::touching(m_sql, m_dictionary, request.from, request.to);
    const QMap<QString, qint32> types = personTypes(overlap, request.bookingFilter, lists);
    m_letEventsThrough();
    m_letEventsThrough();
    const QList<RentObject> objects = rentObjects(request.rentObjectFilter);
    const QHash<int, QList<OccupancyEntry>> entriesByObject = entries(overlap, request.companyFilter, lists);
    const double from = SafeStrToFloat(request.from, 0);
    const double to = SafeStrToFloat(request.to, 0);
    QMap<QString, sWorkLoad_t> workMap;
    for (const RentObject &object : objects) {
        // Objects sharing a name share a record, and the later one starts it afresh, so its
        // figures stay.
        sWorkLoad_t &work = workMap[object.name];
        work = startRecord(days, object.persons, types);
        // The rows are all in memory by now, so events run here disturb no data set being read.
        m_letEventsThrough();
        for (const OccupancyEntry &entry : entriesByObject.value(object.id))
            addEntry(work, entry, from, to);
        finish(work);
    }
    return table(workMap, types, request.checkedRows);
}

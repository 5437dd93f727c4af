/*
 * Builds the list of bookings arriving or departing in a period, with each rental object's next
 * arrival. build first reads the rental objects, then the bookings of those objects into rows
 * keyed by booking ID, noting each object's last one. That row then gets the next arrival, found
 * by one or more grouped statements, and table turns the rows into texts and pictures for the
 * checked columns. The statements share the data set of m_sql, so each read is finished before the
 * next begins.
 */
#include "reports/ArrivalList.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/MiniDbReader.h"
#include "db/PeriodEntries.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "reports/ResultColumns.h"
#include "reports/SearchColumns.h"
#include "reports/StoredListTexts.h"
#include "widgets/AnfragenImageList.h"

#include <QHash>

#include <array>
#include <optional>
#include <set>

namespace {

constexpr qint8 ArrivalListType = 1;
const QString NoValue = QStringLiteral(" - ");
const QString NoNextArrival = QStringLiteral("keine vorhanden");
// The next arrivals are looked for in the quarter after the period first, where nearly every
// object has one; an object without one there is looked for among its own later bookings.
constexpr qint64 NextArrivalWindow = 92 * SecondsPerDay;
// Objects per statement of that later look-up: Firebird takes at most 1500 values in a list.
constexpr qsizetype ObjectsPerStatement = 500;

// The booking types of the type list in item order, by their code.
constexpr std::array<int, 5> BookingTypeCodes = {1, 2, 3, 5, 4};

// The fields a row keeps of its booking, and its next arrival.
enum RowField : int {
    TypeField,
    IdField,
    StartField,
    EndField,
    CureChargeField,
    ExtraChargesField,
    InformationField,
    DescriptionField,
    PersonsField,
    GuestField,
    ServicesField,
    NameField,
    EnvironmentField,
    RemainingAmountField,
    NextBookingField,
    RowFieldCount
};
// Ties the row fields to the count the class declares: a field added on one side alone does not
// compile.
static_assert(RowFieldCount == ArrivalListBuilder::FieldCount);
// Marks query columns that are selected but not copied into a row.
constexpr int NotKept = -1;

// The columns of the booking query in order, and the row field each is kept in.
struct QueryColumn {
    DBTable table;
    const char *key;
    int rowField;
};
// The place in this array is the place in the answer, as bookingFields selects in this order. A
// column put in or moved needs the two positions below changed with it.
constexpr std::array<QueryColumn, 16> QueryColumns = {{
    {DBTables::AS, "COMPANY_ID", NotKept},
    {DBTables::AS, "TYPE", TypeField},
    {DBTables::AS, "ID", IdField},
    {DBTables::AS, "START_DATE", StartField},
    {DBTables::AS, "END_DATE", EndField},
    {DBTables::AS, "CURE_CHARGE_VAL", CureChargeField},
    {DBTables::AS, "EXTRA_CHARGES_VAL", ExtraChargesField},
    {DBTables::AS, "INFORMATION", InformationField},
    {DBTables::AS, "DESCRIPTION", DescriptionField},
    {DBTables::AS, "PERSONS", PersonsField},
    {DBTables::AS, "GUEST_DATA", GuestField},
    {DBTables::AS, "SERVICES", ServicesField},
    {DBTables::RO, "NAME", NameField},
    {DBTables::RO, "ENVIRONMENT", EnvironmentField},
    {DBTables::AI, "REM_AMOUNT", RemainingAmountField},
    {DBTables::AS, "RENTOBJECT", NotKept},
}};
constexpr int IdQueryColumn = 2;
// Must stay the last column: readBookings copies the columns before it and stops here.
constexpr int RentObjectQueryColumn = 15;

// The columns of the list by their row in the column table.
enum Column {
    Type,
    BookingId,
    Arrival,
    Departure,
    RentObject,
    CureCharge,
    ExtraCharges,
    RemainingAmount,
    Information,
    PersonCount,
    PersonList,
    Guest,
    Services,
    Equipment,
    NextArrival
};

struct TypeText {
    const char *text;
    int image;
};
// Ordered by code, so index 3 is code 4, a block, and index 4 is code 5, a cancellation; the type
// list has these two the other way round.
constexpr std::array<TypeText, 5> TypeTexts = {{{"Buchung", AnfragenImage::Booking},
                                                {"Reservierung", AnfragenImage::Reservation},
                                                {"Kontingent", AnfragenImage::Allotment},
                                                {"Sperrung", AnfragenImage::Block},
                                                {"Stornierung", AnfragenImage::Cancellation}}};

// Names are qualified because the booking query joins three tables whose field names may coincide.
QString column(const DBAdapter &dictionary, DBTable table, const char *key)
{
    return dictionary.getTableName(table) + u'.' + dictionary.getFieldName(table, QString::fromLatin1(key));
}

QString dateText(const QString &seconds)
{
    return shortDateText(civilDate(SafeStrToInt64(seconds, 0)));
}

QString orNoValue(const QString &text)
{
    return text.isEmpty() ? NoValue : text;
}

// The text and picture of one cell.
class ArrivalCells {
public:
    static QString cell(int index, const ArrivalListBuilder::Fields &fields, int &image)
    {
        // Reset first, so that a column without a picture leaves -1 whatever the caller passed in.
        image = -1;
        switch (index) {
        case Type:
            return typeText(fields[TypeField], image);
        case BookingId:
            return fields[IdField];
        case Arrival:
            image = AnfragenImage::ArrivalDate;
            return dateText(fields[StartField]);
        case Departure:
            image = AnfragenImage::DepartureDate;
            return dateText(fields[EndField]);
        case RentObject:
            image = AnfragenImage::RentObject;
            return fields[NameField];
        case CureCharge:
            return fields[CureChargeField];
        case ExtraCharges:
            return fields[ExtraChargesField];
        case RemainingAmount:
            return fields[RemainingAmountField];
        case Information:
            image = AnfragenImage::Information;
            return fields[InformationField] + fields[DescriptionField];
        case PersonCount:
            return personCount(fields[PersonsField]);
        case PersonList:
            return personList(fields[PersonsField]);
        case Guest:
            image = AnfragenImage::Guest;
            return guest(fields[GuestField]);
        case Services:
            return services(fields[ServicesField]);
        case Equipment:
            return equipment(fields[EnvironmentField]);
        case NextArrival:
            return fields[NextBookingField];
        default:
            return {};
        }
    }

private:
    static QString typeText(const QString &type, int &image)
    {
        const int code = SafeStrToInt(type, 0);
        // Checked before the array is indexed; an unreadable type counts as 0 and gives neither
        // text nor picture.
        if (code < 1 || code > static_cast<int>(TypeTexts.size()))
            return {};
        image = TypeTexts[code - 1].image;
        return QString::fromLatin1(TypeTexts[code - 1].text);
    }

    static QString personCount(const QString &text)
    {
        const MiniDbReader persons(text);
        // Without persons the cell stays empty rather than showing " - ".
        return persons.isEmpty() ? QString() : StoredListTexts::personCount(persons);
    }

    static QString personList(const QString &text)
    {
        return orNoValue(StoredListTexts::personList(MiniDbReader(text)));
    }

    static QString guest(const QString &text)
    {
        const MiniDbReader guest(text);
        return guest.isEmpty() ? NoValue : orNoValue(StoredListTexts::guest(guest, true));
    }

    static QString services(const QString &text) { return orNoValue(StoredListTexts::serviceList(MiniDbReader(text))); }

    static QString equipment(const QString &text) { return orNoValue(StoredListTexts::equipment(MiniDbReader(text))); }
};

} // namespace

ArrivalListBuilder::ArrivalListBuilder(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary)
{
}

// Sorts the five types into one text for the checked and one for the others, each either empty or
// a complete bracket that starts with AND. With the first and fourth items checked, inclusion
// reads " AND (type = '1' OR type = '5')" and exclusion takes 2, 3 and 4.
void ArrivalListBuilder::typeFragments(const DBAdapter &dictionary, const QList<bool> &checked, QString &inclusion,
                                       QString &exclusion)
{
    inclusion.clear();
    exclusion.clear();
    const QString type = column(dictionary, DBTables::AS, "TYPE");
    for (qsizetype item = 0; item < static_cast<qsizetype>(BookingTypeCodes.size()); ++item) {
        const QString code = QString::number(BookingTypeCodes[item]);
        // value() gives false beyond the end, so a short or empty list counts the remaining types
        // as unchecked.
        if (checked.value(item)) {
            inclusion += (inclusion.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR ")) + type +
                         QStringLiteral(" = '") + code + u'\'';
        } else {
            exclusion += (exclusion.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" AND ")) + type +
                         QStringLiteral(" != '") + code + u'\'';
        }
    }
    if (!inclusion.isEmpty())
        inclusion += u')';
    if (!exclusion.isEmpty())
        exclusion += u')';
}

InlineTexts ArrivalListBuilder::bookingFields() const
{
    InlineTexts fields(m_sql.dialect());
    for (const QueryColumn &query : QueryColumns)
        fields.addColumn(m_dictionary, query.table,
                         m_dictionary.getFieldName(query.table, QString::fromLatin1(query.key)));
    return fields;
}

// Gives what stands behind the table name: joins, conditions and order. The joins are LEFT so that
// a booking without an invoice still comes, with a null remaining amount; one without a known
// rental object is dropped later by readBookings.
QString ArrivalListBuilder::bookingWherePart(const ArrivalListRequest &request) const
{
    const QString start = column(m_dictionary, DBTables::AS, "START_DATE");
    const QString end = column(m_dictionary, DBTables::AS, "END_DATE");
    const QString rentObjectColumn = column(m_dictionary, DBTables::AS, "RENTOBJECT");
    const auto within = [&request](const QString &date) {
        return date + QStringLiteral(" >= ") + request.from + QStringLiteral(" AND ") + date + QStringLiteral(" <= ") +
               request.to;
    };
    // The bracket holds the OR together, since further conditions follow with AND.
    QString where = QStringLiteral(" WHERE (");
    // Asking for both takes a booking as soon as one of its dates lies in the period; asking for
    // neither works as asking for departures.
    if (request.arrivals && request.departures)
        where += within(start) + QStringLiteral(" OR ") + within(end);
    else
        where += within(request.arrivals ? start : end);
    where += u')' + PeriodEntries::startsNear(m_sql, m_dictionary, request.from, request.to);
    if (!request.bookingFilter.isEmpty())
        where += u' ' + request.bookingFilter;
    QString inclusion;
    QString exclusion;
    typeFragments(m_dictionary, request.bookingTypes, inclusion, exclusion);
    // By object and arrival, so that the next arrival stands on each object's last arrival.
    return QStringLiteral("LEFT JOIN ") + m_dictionary.getTableName(DBTables::RO) + QStringLiteral(" ON ") +
           rentObjectColumn + QStringLiteral(" = ") + column(m_dictionary, DBTables::RO, "ID") +
           QStringLiteral(" LEFT JOIN ") + m_dictionary.getTableName(DBTables::AI) + QStringLiteral(" ON ") +
           column(m_dictionary, DBTables::AS, "INVOICE_ID") + QStringLiteral(" = ") +
           column(m_dictionary, DBTables::AI, "ID") + u' ' + where + u' ' + inclusion + u' ' + exclusion +
           QStringLiteral(" ORDER BY ") + rentObjectColumn + u',' + start + u',' +
           column(m_dictionary, DBTables::AS, "ID");
}

// until is excluded and is where laterArrivalStatement starts, so the two searches meet without
// gap or overlap.
QString ArrivalListBuilder::nextArrivalStatement(qint64 from, qint64 until) const
{
    const QString start = column(m_dictionary, DBTables::AS, "START_DATE");
    return firstStartStatement(start + QStringLiteral(" >= ") + QString::number(from) + QStringLiteral(" AND ") +
                               start + QStringLiteral(" < ") + QString::number(until));
}

// objects must not be empty, as standard SQL takes no empty IN list; nextArrivals calls this only
// for a batch with at least one object.
QString ArrivalListBuilder::laterArrivalStatement(qint64 from, const QList<qint64> &objects) const
{
    QStringList ids;
    for (const qint64 object : objects)
        ids << QString::number(object);
    return firstStartStatement(column(m_dictionary, DBTables::AS, "START_DATE") + QStringLiteral(" >= ") +
                               QString::number(from) + QStringLiteral(" AND ") +
                               column(m_dictionary, DBTables::AS, "RENTOBJECT") + QStringLiteral(" IN (") +
                               ids.join(u',') + u')');
}

// Asks for one row per rental object with its earliest start under the condition. An object
// without a match gives no row, and by that nextArrivals knows which ones to look for again.
QString ArrivalListBuilder::firstStartStatement(const QString &condition) const
{
    const QString rentObjectColumn = column(m_dictionary, DBTables::AS, "RENTOBJECT");
    return QStringLiteral("SELECT ") + rentObjectColumn + QStringLiteral(", MIN(") +
           column(m_dictionary, DBTables::AS, "START_DATE") + QStringLiteral(") FROM ") +
           m_dictionary.getTableName(DBTables::AS) + QStringLiteral(" WHERE ") + condition +
           QStringLiteral(" GROUP BY ") + rentObjectColumn;
}

ArrivalList ArrivalListBuilder::build(const ArrivalListRequest &request)
{
    const QList<qint64> objects = rentObjects();
    Rows rows;
    const QHash<qint64, QString> last = readBookings(bookingWherePart(request), rows, objects);
    // Without a kept booking there is no row to put a next arrival on, so its statements are
    // spared.
    if (!last.isEmpty()) {
        QList<qint64> listed;
        for (const qint64 rentObject : objects) {
            if (last.contains(rentObject))
                listed << rentObject;
        }
        const std::optional<QHash<qint64, QString>> next = nextArrivals(request.to, listed);
        for (const qint64 rentObject : objects) {
            const auto key = last.constFind(rentObject);
            // Three outcomes: the date found, "keine vorhanden" after a completed search, or an
            // empty text after a failed one. Only the object's last booking gets it; its earlier
            // rows keep the field empty.
            if (key != last.cend())
                rows[*key][NextBookingField] = next ? next->value(rentObject, NoNextArrival) : QString();
        }
    }
    ArrivalList list;
    list.table = table(request, rows, list.bookingIds);
    return list;
}

// Every rental object once, in the order of their ids compared as text; an id that is not a whole
// number names no object a booking could point to.
QList<qint64> ArrivalListBuilder::rentObjects()
{
    // The set drops duplicates and sorts as text, so "10" comes before "9".
    std::set<QString> ids;
    const QString idColumn = m_dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString fields = QStringList{idColumn, m_dictionary.getFieldName(DBTables::RO, QStringLiteral("COMPANY_ID")),
                                       m_dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME"))}
                               .join(u',');
    if (m_sql.Select(m_dictionary.getTableName(DBTables::RO), fields, QString())) {
        KxDataSet &data = m_sql.getDataSet();
        for (data.first(); !data.eof(); data.next())
            ids.insert(data.fieldByName(idColumn).asString());
    }
    QList<qint64> objects;
    for (const QString &id : ids) {
        const qint64 object = SafeStrToInt64(id, -1);
        // An id such as "007" is dropped: the number gives "7", which differs.
        if (object >= 0 && QString::number(object) == id.trimmed())
            objects << object;
    }
    return objects;
}

// The bookings of the rental objects only, read all at once.
QHash<qint64, QString> ArrivalListBuilder::readBookings(const QString &wherePart, Rows &rows,
                                                        const QList<qint64> &objects)
{
    QHash<qint64, QString> last;
    const InlineTexts fields = bookingFields();
    // On failure or an empty answer rows stays as it came and no object has a last booking.
    if (!fields.select(m_sql, m_dictionary.getTableName(DBTables::AS), wherePart) || !m_sql.isDataAvailable())
        return last;
    const std::set<qint64> known(objects.cbegin(), objects.cend());
    // The columns in the order selected.
    KxDataSet &data = m_sql.getDataSet();
    for (data.first(); !data.eof(); data.next()) {
        const KxField object = data.field(RentObjectQueryColumn);
        // Bookings without an object or of an unknown one are left out of both rows and last.
        if (object.isNull() || !known.contains(SafeStrToInt64(object.asString(), -1)))
            continue;
        const QString key = data.field(IdQueryColumn).asString();
        // Opens the booking's row, or meets it again if the answer repeats an ID; the values are
        // then written over and not doubled.
        Fields &fields = rows[key];
        for (int index = 0; index < RentObjectQueryColumn; ++index) {
            const int field = QueryColumns[static_cast<std::size_t>(index)].rowField;
            if (field != NotKept)
                fields[static_cast<std::size_t>(field)] = KxField::textOf(data.value(index));
        }
        // Overwritten by each further booking of the object. As the answer is ordered by object
        // and start, what stays is the latest arrival: of arrivals on the 3rd and the 10th, the
        // key of the 10th.
        last[SafeStrToInt64(object.asString(), -1)] = key;
    }
    return last;
}

// Each listed rental object's first start at or after the end of the period; none when a
// statement failed, so that a failed lookup gives no text rather than a wrong "none".
std::optional<QHash<qint64, QString>> ArrivalListBuilder::nextArrivals(const QString &to, const QList<qint64> &objects)
{
    const qint64 first = SafeStrToInt64(to, 0);
    QHash<qint64, QString> next;
    // This statement is not limited to the given objects, so next can hold others too; build looks
    // up just the listed ones.
    if (!readFirstStarts(nextArrivalStatement(first, first + NextArrivalWindow), next))
        return std::nullopt;
    QList<qint64> missing;
    for (const qint64 object : objects) {
        if (!next.contains(object))
            missing << object;
    }
    // 1200 missing objects go out in three statements of 500, 500 and 200; with none missing no
    // statement is run.
    for (qsizetype index = 0; index < missing.size(); index += ObjectsPerStatement) {
        const QList<qint64> some = missing.mid(index, ObjectsPerStatement);
        // Starts where the window ended, since the first statement has shown these objects to have
        // nothing before that.
        if (!readFirstStarts(laterArrivalStatement(first + NextArrivalWindow, some), next))
            return std::nullopt;
    }
    return next;
}

// Adds the first start of each object of the statement's rows, as a date text.
bool ArrivalListBuilder::readFirstStarts(const QString &statement, QHash<qint64, QString> &starts)
{
    // False is kept for a failed statement; an answer without rows is a success that adds nothing.
    if (!m_sql.Query(statement))
        return false;
    KxDataSet &data = m_sql.getDataSet();
    for (data.first(); !data.eof(); data.next()) {
        // Bookings without an object form a group of their own under a null, which names no
        // object.
        if (!data.field(0).isNull())
            starts.insert(SafeStrToInt64(data.field(0).asString(), -1), dateText(data.field(1).asString()));
    }
    return true;
}

ResultTable ArrivalListBuilder::table(const ArrivalListRequest &request, const Rows &rows,
                                      QStringList &bookingIds) const
{
    ResultTable result;
    // Headings and cells are both made from request.checkedColumns, so that a heading and the
    // cells below it belong together.
    result.columns = checkedResultColumns(ArrivalListType, request.checkedColumns);
    for (const auto &[key, fields] : rows) {
        ResultRow row;
        for (qsizetype index = 0; index < request.checkedColumns.size(); ++index) {
            const int column = request.checkedColumns[index];
            int image = -1;
            const QString text = ArrivalCells::cell(column, fields, image);
            // The first checked column becomes the row's caption, the others its sub-items; texts
            // and pictures are added in pairs so that they keep the same index.
            if (index == 0) {
                row.caption = text;
                row.imageIndex = image;
            } else {
                row.subItems << text;
                row.subItemImages << image;
            }
            // Filled only when the booking ID is among the checked columns, then with one ID per
            // row in the order of the rows; otherwise bookingIds is left as it was.
            if (column == BookingId)
                bookingIds << text;
        }
        result.rows << row;
    }
    return result;
}

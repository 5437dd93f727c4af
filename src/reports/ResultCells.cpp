/*
 * Turns the values of a result row into the texts, numbers and images of list cells.
 * ResultCellFormatter::column is called first, once per column of a result, and settles the field
 * positions, the role and the store of list texts; cell then uses that for each row. A cell is
 * read straight from the result's bytes where possible and otherwise through its converted value,
 * and its image is chosen last. Amounts, days and list texts already written are kept in the
 * formatter and shared between rows. Co-travellers are the exception, as their names take further
 * queries through CoTravellerNames.
 */
#include "reports/ResultCells.h"

#include "app/Conversions.h"
#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/MiniDbReader.h"
#include "db/SqliteText.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "reports/StoredListTexts.h"
#include "widgets/AnfragenImageList.h"

#include <bit>

namespace {

// Shown for a cell without value. cell() also compares with it to withhold the image, so a
// function that returns it has the same effect as one that returns an empty text.
const QString NoValue = QStringLiteral(" - ");
// The value of a column the result does not hold.
const QVariant NoField;

enum ValueKind : quint8 { KindDate = 3, KindAmount = 2, KindList = 4, KindCoTravellers = 6 };

QString textAt(const KxDataSet &row, int index)
{
    return index < 0 ? QString() : row.text(index);
}

QString text(const KxDataSet &row, const QString &name)
{
    return textAt(row, row.fieldIndex(name));
}

// A null value of a whole-number type is refused here, so it takes the text route and its default
// instead of being read as a number.
bool isWholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return !value.isNull();
    default:
        return false;
    }
}

// A date's seconds or an amount the engine gave as a number are read as that number, without
// writing it as text and reading the text; other values are read from their text.
qint64 secondsOf(const QVariant &value)
{
    return isWholeNumber(value) ? value.toLongLong() : SafeStrToInt64(KxField::textOf(value), -1);
}

double numberOf(const QVariant &value)
{
    return isWholeNumber(value) ? value.toDouble() : SafeStrToFloat(KxField::textOf(value), 0);
}

double numberAt(const KxDataSet &row, int index)
{
    return index < 0 ? 0 : numberOf(row.value(index));
}

// Both routes end in single precision, because amountText looks amounts up by the bits of the
// float.
float amountOf(const QVariant &value)
{
    if (isWholeNumber(value) || (value.typeId() == QMetaType::Double && !value.isNull()))
        return static_cast<float>(value.toDouble());
    return SafeStrToFloatInt(KxField::textOf(value), 0);
}

// The booking types by their number: the letter shown (one text shared by every cell) and its image.
struct TypeLetter {
    QString letter;
    int image;
};
// The position is the type number less one, so the order must follow the numbers. A further type
// also needs the range check in chooseImage widened.
const TypeLetter TypeLetters[] = {{QStringLiteral("B"), AnfragenImage::Booking},
                                  {QStringLiteral("R"), AnfragenImage::Reservation},
                                  {QStringLiteral("K"), AnfragenImage::Allotment},
                                  {QStringLiteral("Sp"), AnfragenImage::Block},
                                  {QStringLiteral("St"), AnfragenImage::Cancellation}};

} // namespace

CoTravellerNames::CoTravellerNames(KxSQL &mainSql, const DBAdapter &dictionary)
    : m_mainSql(mainSql), m_dictionary(dictionary)
{
}

// Defined here because destroying the unique_ptr needs the complete KxSQL, which the header only
// declares.
CoTravellerNames::~CoTravellerNames() = default;

QString CoTravellerNames::names(const QString &ids)
{
    QString cell;
    for (const QString &idText : SplitByChar(u',', ids)) {
        // The id goes into the statement: only a whole number may.
        const qint64 id = SafeStrToInt64(idText, -1);
        if (id < 0)
            continue;
        const QString name = lookUp(id);
        if (name.isEmpty())
            continue;
        // The comma waits until a further name is found, so skipped ids leave no gap: with "4,x,7"
        // the "x" reads as -1 and the cell holds the names of 4 and 7 with one comma between them.
        if (!cell.isEmpty())
            cell += u',';
        cell += name;
    }
    return cell;
}

QString CoTravellerNames::lookUp(qint64 id)
{
    if (!m_sql)
        m_sql = m_mainSql.clone();
    const QString name = m_dictionary.getFieldName(DBTables::CU, QStringLiteral("NAME"));
    const QString firstName = m_dictionary.getFieldName(DBTables::CU, QStringLiteral("FIRSTNAME"));
    const QString idField = m_dictionary.getFieldName(DBTables::CU, QStringLiteral("ID"));
    // A refused lookup is told by the component and leaves the guest out.
    if (!m_sql->Query(QStringLiteral("SELECT ") + name + u',' + firstName + u',' + idField + QStringLiteral(" FROM ") +
                      m_dictionary.getTableName(DBTables::CU) + QStringLiteral(" WHERE ") + idField + u'=' +
                      QString::number(id)) ||
        !m_sql->isDataAvailable())
        return {};
    const KxDataSet &guest = m_sql->getDataSet();
    // The brackets are written even when both names are empty, so a guest that was found never
    // gives an empty text. names() relies on this to tell a missing guest.
    return text(guest, firstName) + u' ' + text(guest, name) + QStringLiteral(" [") + text(guest, idField) + u']';
}

ResultCellFormatter::ResultCellFormatter(const DBAdapter &dictionary, CoTravellerNames &coTravellers, bool withAddress)
    : m_coTravellers(coTravellers), m_withAddress(withAddress),
      m_startDateName(dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE")))
{
}

// The alias must point to a text, an empty one if there is none, because its first character is
// read to decide.
QString ResultCellFormatter::resultName(const sSearchColumn_t &column)
{
    return QString::fromUtf8(*column.resultAlias ? column.resultAlias : column.sqlField);
}

namespace {

struct NamedRole {
    const char *name;
    ResultCellFormatter::Role role;
};
// The comparison is case-sensitive, so a name must be spelled as the result delivers it. A name
// not listed here gets the role Plain.
constexpr NamedRole NamedRoles[] = {{"type_val", ResultCellFormatter::Role::BookingType},
                                    {"start_date", ResultCellFormatter::Role::Arrival},
                                    {"end_date", ResultCellFormatter::Role::Departure},
                                    {"roname", ResultCellFormatter::Role::ObjectName},
                                    {"guest_data", ResultCellFormatter::Role::Guest},
                                    {"INFORMATION_DESCRIPTION", ResultCellFormatter::Role::Information},
                                    {"invoice_id", ResultCellFormatter::Role::InvoiceNumber},
                                    {"assignment_id", ResultCellFormatter::Role::BookingId},
                                    {"DAYS_COUNT", ResultCellFormatter::Role::DayCount},
                                    {"cupassengers", ResultCellFormatter::Role::CoTravellers}};

ResultCellFormatter::Role roleOf(const QString &name)
{
    for (const NamedRole &named : NamedRoles) {
        if (name == QLatin1String(named.name))
            return named.role;
    }
    return ResultCellFormatter::Role::Plain;
}

} // namespace

// The positions hold for this result only, so a result with other fields needs its columns made
// anew. The column points to the definition and into this formatter, and both must outlive it.
ResultCellFormatter::Column ResultCellFormatter::column(const sSearchColumn_t &definition, const KxDataSet &result)
{
    Column column;
    column.definition = &definition;
    column.name = resultName(definition);
    column.index = column.name.isEmpty() ? -1 : result.fieldIndex(column.name);
    column.role = roleOf(column.name);
    // The second field is also found by name just once. Where the result lacks it, textAt gives an
    // empty text and numberAt 0 for the negative position.
    switch (column.role) {
    case Role::DayCount:
        column.companion = result.fieldIndex(m_startDateName);
        break;
    case Role::Information:
        column.companion = result.fieldIndex(u"information");
        break;
    case Role::InvoiceNumber:
        column.companion = result.fieldIndex(u"COINVID");
        break;
    default:
        break;
    }
    // Guest columns get no store. The functions that read list texts depend on this: listText
    // tests the pointer, while listTextOfBytes uses it untested.
    if (definition.valueKind == KindList && column.role != Role::Guest)
        column.listTexts = &m_listTexts[column.name];
    return column;
}

ResultCell ResultCellFormatter::cell(const Column &column, const KxDataSet &row)
{
    ResultCell cell;
    if (std::optional<QString> text = inPlaceText(column, row, cell)) {
        cell.text = *std::move(text);
    } else {
        const QVariant &value = column.index < 0 ? NoField : row.value(column.index);
        cell.text = kindText(column, value, row, cell);
    }
    if (cell.text.isEmpty())
        cell.text = NoValue;
    // Tested after empty texts were replaced, so neither an empty value nor a NoValue from
    // services() gets an image.
    if (cell.text != NoValue)
        chooseImage(column.role, cell);
    return cell;
}

QString ResultCellFormatter::kindText(const Column &column, const QVariant &field, const KxDataSet &row,
                                      ResultCell &cell)
{
    switch (column.definition->valueKind) {
    case KindDate:
        return dayText(secondsOf(field));
    case KindAmount:
        return amountText(amountOf(field), cell);
    case KindCoTravellers:
        // In a column of any other name this kind gives an empty text, which cell() shows as
        // NoValue.
        return column.role == Role::CoTravellers ? m_coTravellers.names(KxField::textOf(field)) : QString();
    case KindList:
        return listText(column, KxField::textOf(field));
    default:
        // Both fields hold seconds: 1123200 less an arrival of 864000 is 259200, divided by 86400
        // gives 3 days.
        if (column.role == Role::DayCount)
            return NumberFormat::wholeNumber((numberOf(field) - numberAt(row, column.companion)) / 86400);
        return plainText(column, KxField::textOf(field), row, cell);
    }
}

QString ResultCellFormatter::plainText(const Column &column, const QString &value, const KxDataSet &row,
                                       ResultCell &cell)
{
    switch (column.role) {
    case Role::Information:
        return textAt(row, column.companion) + value;
    case Role::InvoiceNumber: {
        const QString companyNumber = textAt(row, column.companion);
        // Invoice "8" with the company's number "15" reads "8 /[15]".
        return companyNumber.isEmpty() ? value : value + QStringLiteral(" /[") + companyNumber + u']';
    }
    case Role::BookingId:
        cell.isBookingId = true;
        cell.bookingId = SafeStrToInt64(value, 0);
        return value;
    default:
        return value;
    }
}

// An amount's text and a guest's snapshot are read from the result's bytes where they can be,
// without converting them: the amount is all digits, and the cell shows a few of the snapshot's
// fields.
std::optional<QString> ResultCellFormatter::inPlaceText(const Column &column, const KxDataSet &row, ResultCell &cell)
{
    // nullopt means that the value was not read here and cell() must go through kindText. An empty
    // text, by contrast, is an answer.
    if (column.index < 0)
        return std::nullopt;
    if (column.definition->valueKind == KindAmount) {
        const QByteArrayView bytes = row.textBytes(column.index);
        const QChar separator = FormatSettings::current().decimalSeparator;
        // The separator is passed on as one char, which holds it only if it is ASCII; any other
        // separator takes the route through the converted text.
        if (bytes.isNull() || separator.unicode() >= 0x80)
            return std::nullopt;
        const std::optional<double> amount = NumberFormat::parseTolerantBytes(bytes, char(separator.unicode()));
        // Bytes that are no amount count as 0, the same default as in amountOf.
        return amountText(amount ? static_cast<float>(*amount) : 0.0f, cell);
    }
    if (column.definition->valueKind != KindList)
        return std::nullopt;
    // Must come before the list texts below, since a guest column has no store for listTextOfBytes
    // to use.
    if (column.role == Role::Guest)
        return StoredListTexts::guestOfUtf8(row.textBytes(column.index), m_withAddress);
    const QByteArrayView bytes = row.textBytes(column.index);
    return bytes.isNull() ? std::nullopt : std::optional(listTextOfBytes(column, bytes));
}

// The cell shows the amount as read in single precision, and keeps the number it shows. A list's
// amounts repeat from row to row (prices, charges); each is written once.
QString ResultCellFormatter::amountText(float amount, ResultCell &cell)
{
    // The bits serve as key because they compare exactly, even for a NaN, which as a number never
    // equals itself and would be added again for each cell.
    const quint32 bits = std::bit_cast<quint32>(amount);
    auto known = m_amounts.constFind(bits);
    if (known == m_amounts.cend()) {
        const double shown = static_cast<double>(amount);
        known = m_amounts.insert(bits, {NumberFormat::twoDecimals(shown), NumberFormat::twoDecimalsValue(shown)});
    }
    // Set on a hit as well as after an insert, so repeated amounts carry their number too.
    cell.number = known->number;
    return known->text;
}

// A list's dates repeat from row to row; each day is written once.
QString ResultCellFormatter::dayText(qint64 seconds)
{
    // Keyed by day and not by second, so different times of one day share a text.
    const QDate day = civilDate(seconds);
    auto known = m_dayTexts.constFind(day.toJulianDay());
    if (known == m_dayTexts.cend())
        known = m_dayTexts.insert(day.toJulianDay(), shortDateText(day));
    return *known;
}

// List texts repeat a lot (persons, services, equipment); each distinct one is read once. A guest's
// snapshot is mostly the booking's own, and finding it again costs as much as reading it.
QString ResultCellFormatter::listText(const Column &column, const QString &value)
{
    if (!column.listTexts)
        return readListText(column.name, value);
    QHash<QString, QString> &texts = column.listTexts->byText;
    const auto known = texts.constFind(value);
    if (known != texts.cend())
        return *known;
    // Empty answers are stored as well, so a text that yields nothing is not read again.
    return texts.insert(value, readListText(column.name, value)).value();
}

QString ResultCellFormatter::listTextOfBytes(const Column &column, QByteArrayView bytes)
{
    auto &texts = column.listTexts->byBytes;
    const std::string_view key(bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (const auto known = texts.find(key); known != texts.end())
        return known->second;
    // The lookup above works on a view of the result's own bytes and copies nothing. Only a new
    // text is decoded, and the store then makes its own string of the key, so the entry does not
    // depend on the row's bytes.
    return texts.emplace(key, readListText(column.name, SqliteText::decode(bytes))).first->second;
}

// The result name picks the reader. A list column with a name not handled here gives an empty
// text, so a new one needs its branch added.
QString ResultCellFormatter::readListText(const QString &name, const QString &value) const
{
    const MiniDbReader table(value);
    if (table.isEmpty())
        return {};
    if (name == QLatin1String("PERSONS_COUNT"))
        return StoredListTexts::personCount(table);
    if (name == QLatin1String("persons_val"))
        return StoredListTexts::personList(table);
    if (name == QLatin1String("guest_data"))
        return StoredListTexts::guest(table, m_withAddress);
    if (name == QLatin1String("services"))
        return services(table);
    if (name == QLatin1String("svdetails"))
        return StoredListTexts::serviceList(table);
    if (name == QLatin1String("environment"))
        return StoredListTexts::equipment(table);
    return {};
}

QString ResultCellFormatter::services(const MiniDbReader &table)
{
    const qsizetype priceField = table.fieldIndex(u"FULL_PRICE");
    if (priceField < 0)
        return NoValue;
    // The running total is kept as the shown text, so every step rounds as the cell does.
    QString total = NumberFormat::twoDecimals(0);
    // Rounding at each step can differ from rounding the sum: three prices of 0.004 stay at 0.00
    // here, while their sum 0.012 would show 0.01. A price that cannot be read adds 0.
    for (qsizetype record = 0; record < table.recordCount(); ++record)
        total = NumberFormat::twoDecimals(SafeStrToFloat(total, 0) +
                                          SafeStrToFloat(table.value(record, priceField).toString(), 0));
    return total;
}

void ResultCellFormatter::chooseImage(Role role, ResultCell &cell)
{
    switch (role) {
    case Role::BookingType: {
        // The type cell shows the value as read until it is known as a type.
        const int type = SafeStrToInt(cell.text, -1);
        // "3" becomes "K" with the allotment image, from entry 2. A text that is no number reads
        // as -1 and, like a number outside 1 to 5, stays as it is without an image.
        if (type >= 1 && type <= 5) {
            cell.text = TypeLetters[type - 1].letter;
            cell.image = TypeLetters[type - 1].image;
        }
        break;
    }
    case Role::Arrival:
        cell.image = AnfragenImage::ArrivalDate;
        break;
    case Role::Departure:
        cell.image = AnfragenImage::DepartureDate;
        break;
    case Role::ObjectName:
        cell.image = AnfragenImage::RentObject;
        break;
    case Role::Guest:
        cell.image = AnfragenImage::Guest;
        break;
    default:
        break;
    }
}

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

namespace {

const QString NoValue = QStringLiteral(" - ");
// The value of a column the result does not hold.
const QVariant NoField;

enum ValueKind : quint8 { KindDate = 3, KindAmount = 2, KindList = 4, KindCoTravellers = 6 };

QString text(const KxDataSet &row, const QString &name)
{
    const int index = row.fieldIndex(name);
    return index < 0 ? QString() : KxField::textOf(row.value(index));
}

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

double numberIn(const KxDataSet &row, const QString &name)
{
    const int index = row.fieldIndex(name);
    return index < 0 ? 0 : numberOf(row.value(index));
}

float amountOf(const QVariant &value)
{
    if (isWholeNumber(value) || (value.typeId() == QMetaType::Double && !value.isNull()))
        return static_cast<float>(value.toDouble());
    return SafeStrToFloatInt(KxField::textOf(value), 0);
}

// The booking types by their number: the letter shown and its image.
struct TypeLetter {
    const char *letter;
    int image;
};
constexpr TypeLetter TypeLetters[] = {{"B", AnfragenImage::Booking},
                                      {"R", AnfragenImage::Reservation},
                                      {"K", AnfragenImage::Allotment},
                                      {"Sp", AnfragenImage::Block},
                                      {"St", AnfragenImage::Cancellation}};

} // namespace

CoTravellerNames::CoTravellerNames(KxSQL &mainSql, const DBAdapter &dictionary)
    : m_mainSql(mainSql), m_dictionary(dictionary)
{
}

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
    return text(guest, firstName) + u' ' + text(guest, name) + QStringLiteral(" [") + text(guest, idField) + u']';
}

ResultCellFormatter::ResultCellFormatter(const DBAdapter &dictionary, CoTravellerNames &coTravellers, bool withAddress)
    : m_coTravellers(coTravellers), m_withAddress(withAddress),
      m_startDateName(dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE")))
{
}

QString ResultCellFormatter::resultName(const sSearchColumn_t &column)
{
    return QString::fromUtf8(*column.resultAlias ? column.resultAlias : column.sqlField);
}

ResultCell ResultCellFormatter::cell(const sSearchColumn_t &column, const QString &name, const KxDataSet &row)
{
    ResultCell cell;
    const int index = name.isEmpty() ? -1 : row.fieldIndex(name);
    if (std::optional<QString> text = inPlaceText(column, name, row, index, cell)) {
        cell.text = *std::move(text);
    } else {
        const QVariant &value = index < 0 ? NoField : row.value(index);
        cell.text = kindText(column, name, value, row, cell);
    }
    if (cell.text.isEmpty())
        cell.text = NoValue;
    if (cell.text != NoValue)
        chooseImage(name, cell);
    return cell;
}

QString ResultCellFormatter::kindText(const sSearchColumn_t &column, const QString &name, const QVariant &field,
                                      const KxDataSet &row, ResultCell &cell)
{
    switch (column.valueKind) {
    case KindDate:
        return dayText(secondsOf(field));
    case KindAmount:
        return amountText(amountOf(field), cell);
    case KindCoTravellers:
        return name == QLatin1String("cupassengers") ? m_coTravellers.names(KxField::textOf(field)) : QString();
    case KindList:
        return listText(name, KxField::textOf(field));
    default:
        if (name == QLatin1String("DAYS_COUNT"))
            return NumberFormat::wholeNumber((numberOf(field) - numberIn(row, m_startDateName)) / 86400);
        return plainText(name, KxField::textOf(field), row, cell);
    }
}

QString ResultCellFormatter::plainText(const QString &name, const QString &value, const KxDataSet &row,
                                       ResultCell &cell) const
{
    if (name == QLatin1String("INFORMATION_DESCRIPTION"))
        return text(row, QStringLiteral("information")) + value;
    if (name == QLatin1String("invoice_id")) {
        const QString companyNumber = text(row, QStringLiteral("COINVID"));
        return companyNumber.isEmpty() ? value : value + QStringLiteral(" /[") + companyNumber + u']';
    }
    if (name == QLatin1String("assignment_id")) {
        cell.isBookingId = true;
        cell.bookingId = SafeStrToInt64(value, 0);
    }
    return value;
}

// An amount's text and a guest's snapshot are read from the result's bytes where they can be,
// without converting them: the amount is all digits, and the cell shows a few of the snapshot's
// fields.
std::optional<QString> ResultCellFormatter::inPlaceText(const sSearchColumn_t &column, const QString &name,
                                                        const KxDataSet &row, int index, ResultCell &cell)
{
    if (index < 0)
        return std::nullopt;
    if (column.valueKind == KindAmount) {
        const QByteArrayView bytes = row.textBytes(index);
        const QChar separator = FormatSettings::current().decimalSeparator;
        if (bytes.isNull() || separator.unicode() >= 0x80)
            return std::nullopt;
        const std::optional<double> amount = NumberFormat::parseTolerantBytes(bytes, char(separator.unicode()));
        return amountText(amount ? static_cast<float>(*amount) : 0.0f, cell);
    }
    if (column.valueKind != KindList)
        return std::nullopt;
    if (name == QLatin1String("guest_data"))
        return StoredListTexts::guestOfUtf8(row.textBytes(index), m_withAddress);
    const QByteArrayView bytes = row.textBytes(index);
    return bytes.isNull() ? std::nullopt : std::optional(listTextOfBytes(name, bytes));
}

// The cell shows the amount as read in single precision, and keeps the number it shows.
QString ResultCellFormatter::amountText(float amount, ResultCell &cell)
{
    const double shown = static_cast<double>(amount);
    cell.number = NumberFormat::twoDecimalsValue(shown);
    return NumberFormat::twoDecimals(shown);
}

// A list's dates repeat from row to row; each day is written once.
QString ResultCellFormatter::dayText(qint64 seconds)
{
    const QDate day = civilDate(seconds);
    auto known = m_dayTexts.constFind(day.toJulianDay());
    if (known == m_dayTexts.cend())
        known = m_dayTexts.insert(day.toJulianDay(), shortDateText(day));
    return *known;
}

// List texts repeat a lot (persons, services, equipment); each distinct one is read once. A guest's
// snapshot is mostly the booking's own, and finding it again costs as much as reading it.
QString ResultCellFormatter::listText(const QString &name, const QString &value)
{
    if (name == QLatin1String("guest_data"))
        return readListText(name, value);
    QHash<QString, QString> &texts = m_listTexts[name].byText;
    const auto known = texts.constFind(value);
    if (known != texts.cend())
        return *known;
    return texts.insert(value, readListText(name, value)).value();
}

QString ResultCellFormatter::listTextOfBytes(const QString &name, QByteArrayView bytes)
{
    auto &texts = m_listTexts[name].byBytes;
    const std::string_view key(bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (const auto known = texts.find(key); known != texts.end())
        return known->second;
    return texts.emplace(key, readListText(name, SqliteText::decode(bytes))).first->second;
}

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
    for (qsizetype record = 0; record < table.recordCount(); ++record)
        total = NumberFormat::twoDecimals(SafeStrToFloat(total, 0) +
                                          SafeStrToFloat(table.value(record, priceField).toString(), 0));
    return total;
}

void ResultCellFormatter::chooseImage(const QString &name, ResultCell &cell) const
{
    if (name == QLatin1String("type_val")) {
        // The type cell shows the value as read until it is known as a type.
        const int type = SafeStrToInt(cell.text, -1);
        if (type >= 1 && type <= 5) {
            cell.text = QString::fromLatin1(TypeLetters[type - 1].letter);
            cell.image = TypeLetters[type - 1].image;
        }
    } else if (name == QLatin1String("start_date")) {
        cell.image = AnfragenImage::ArrivalDate;
    } else if (name == QLatin1String("end_date")) {
        cell.image = AnfragenImage::DepartureDate;
    } else if (name == QLatin1String("roname")) {
        cell.image = AnfragenImage::RentObject;
    } else if (name == QLatin1String("guest_data")) {
        cell.image = AnfragenImage::Guest;
    }
}

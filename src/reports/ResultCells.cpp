#include "reports/ResultCells.h"

#include "app/Conversions.h"
#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "widgets/AnfragenImageList.h"

namespace {

const QString NoValue = QStringLiteral(" - ");

enum ValueKind : quint8 { KindDate = 3, KindAmount = 2, KindList = 4, KindCoTravellers = 6 };

QString text(const KxDataSet &row, const QString &name)
{
    const int index = row.fieldIndex(name);
    return index < 0 ? QString() : KxField::textOf(row.value(index));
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
    // Query reports nothing: a failing lookup only leaves the guest out.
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
    const QString value = name.isEmpty() ? QString() : text(row, name);
    cell.text = kindText(column, name, value, row, cell);
    if (cell.text.isEmpty())
        cell.text = NoValue;
    if (cell.text != NoValue)
        chooseImage(name, value, cell);
    return cell;
}

QString ResultCellFormatter::kindText(const sSearchColumn_t &column, const QString &name, const QString &value,
                                      const KxDataSet &row, ResultCell &cell)
{
    switch (column.valueKind) {
    case KindDate:
        return shortDateText(civilDate(SafeStrToInt64(value, -1)));
    case KindAmount:
        // The cell shows the amount as read in single precision.
        return NumberFormat::twoDecimals(static_cast<double>(SafeStrToFloatInt(value, 0)));
    case KindCoTravellers:
        return name == QLatin1String("cupassengers") ? m_coTravellers.names(value) : QString();
    case KindList:
        return listText(name, value);
    default:
        return plainText(name, value, row, cell);
    }
}

QString ResultCellFormatter::plainText(const QString &name, const QString &value, const KxDataSet &row,
                                       ResultCell &cell) const
{
    if (name == QLatin1String("DAYS_COUNT"))
        return NumberFormat::wholeNumber((SafeStrToFloat(value, 0) - SafeStrToFloat(text(row, m_startDateName), 0)) /
                                         86400);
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

// List texts repeat a lot (persons, services, equipment); each distinct one is read once.
QString ResultCellFormatter::listText(const QString &name, const QString &value)
{
    QHash<QString, QString> &texts = m_listTexts[name];
    const auto known = texts.constFind(value);
    if (known != texts.cend())
        return *known;
    return texts.insert(value, readListText(name, value)).value();
}

QString ResultCellFormatter::readListText(const QString &name, const QString &value)
{
    if (name == QLatin1String("PERSONS_COUNT"))
        return personsCount(value);
    m_table.ClearDB();
    m_table.WriteRawText(value);
    if (m_table.GetRecordCount() == 0)
        return {};
    if (name == QLatin1String("persons_val"))
        return persons();
    if (name == QLatin1String("guest_data"))
        return guest();
    if (name == QLatin1String("services"))
        return services();
    if (name == QLatin1String("svdetails"))
        return serviceDetails();
    if (name == QLatin1String("environment"))
        return environment();
    return {};
}

QString ResultCellFormatter::personsCount(const QString &value)
{
    m_table.ClearDB();
    m_table.WriteRawText(value);
    const qsizetype records = m_table.GetRecordCount();
    if (records == 0)
        return {};
    const qsizetype field = indexOfIgnoringCase(m_table.GetFieldNamesText(), QStringLiteral("VALUE"));
    qint64 count = 0;
    for (qsizetype record = 0; record < records; ++record)
        count += SafeStrToInt(m_table.GetRecordText(record).value(field), 0);
    return QString::number(count);
}

QString ResultCellFormatter::persons() const
{
    const QStringList fields = m_table.GetFieldNamesText();
    const qsizetype nameField = indexOfIgnoringCase(fields, QStringLiteral("NAME"));
    const qsizetype valueField = indexOfIgnoringCase(fields, QStringLiteral("VALUE"));
    QStringList parts;
    for (qsizetype record = 0; record < m_table.GetRecordCount(); ++record) {
        const QStringList values = m_table.GetRecordText(record);
        const int count = SafeStrToInt(values.value(valueField), 0);
        if (count != 0)
            parts << values.value(nameField) + u' ' + QString::number(count);
    }
    return parts.join(QStringLiteral(", "));
}

QString ResultCellFormatter::guest() const
{
    const QStringList fields = m_table.GetFieldNamesText();
    const QStringList values = m_table.GetRecordText(0);
    const auto field = [&](const char *key) { return indexOfIgnoringCase(fields, QString::fromLatin1(key)); };
    const auto value = [&](const char *key) { return values.value(field(key)); };
    if (field("NAME") < 0 || field("FIRSTNAME") < 0)
        return NoValue;
    QString cell = value("NAME") + QStringLiteral(", ") + value("FIRSTNAME");
    if (!m_withAddress)
        return cell;
    if (field("STREET") >= 0 && field("STREET_NUMBER") >= 0)
        cell += QStringLiteral(", ") + value("STREET") + u' ' + value("STREET_NUMBER");
    if (field("ZIP_CODE") >= 0 && field("CITY") >= 0)
        cell += QStringLiteral(" (") + value("ZIP_CODE") + u' ' + value("CITY") + u')';
    return cell;
}

QString ResultCellFormatter::services() const
{
    const qsizetype priceField = indexOfIgnoringCase(m_table.GetFieldNamesText(), QStringLiteral("FULL_PRICE"));
    if (priceField < 0)
        return NoValue;
    // The running total is kept as the shown text, so every step rounds as the cell does.
    QString total = NumberFormat::twoDecimals(0);
    for (qsizetype record = 0; record < m_table.GetRecordCount(); ++record)
        total = NumberFormat::twoDecimals(SafeStrToFloat(total, 0) +
                                          SafeStrToFloat(m_table.GetRecordText(record).value(priceField), 0));
    return total;
}

QString ResultCellFormatter::serviceDetails() const
{
    const QStringList fields = m_table.GetFieldNamesText();
    const qsizetype description = indexOfIgnoringCase(fields, QStringLiteral("DESCRIPTION"));
    const qsizetype count = indexOfIgnoringCase(fields, QStringLiteral("COUNT"));
    if (description < 0 || count < 0)
        return NoValue;
    QStringList parts;
    for (qsizetype record = 0; record < m_table.GetRecordCount(); ++record) {
        const QStringList values = m_table.GetRecordText(record);
        parts << values.value(count) + QStringLiteral("x ") + values.value(description);
    }
    return parts.join(u',');
}

QString ResultCellFormatter::environment() const
{
    const QStringList fields = m_table.GetFieldNamesText();
    const qsizetype description = indexOfIgnoringCase(fields, QStringLiteral("DESCRIPTION"));
    if (description < 0 || indexOfIgnoringCase(fields, QStringLiteral("ACTIVE")) < 0)
        return NoValue;
    QStringList parts;
    for (qsizetype record = 0; record < m_table.GetRecordCount(); ++record)
        parts << m_table.GetRecordText(record).value(description);
    return parts.join(u',');
}

void ResultCellFormatter::chooseImage(const QString &name, const QString &value, ResultCell &cell) const
{
    if (name == QLatin1String("type_val")) {
        const int type = SafeStrToInt(value, -1);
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

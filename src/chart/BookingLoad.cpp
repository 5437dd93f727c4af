#include "chart/BookingLoad.h"

#include "app/InvoicePaymentScope.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxField.h"
#include "db/Kxsql.h"
#include "db/PeriodEntries.h"
#include "db/SqlDialect.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <array>
#include <limits>
#include <optional>

namespace {

// Columns of the field list, in their order; the booking's and the rental object's IDs are read
// by position, so the two never mix up whatever the engine calls them.
enum Column {
    Id,
    StartDate,
    EndDate,
    Type,
    CompanyId,
    Description,
    InvoiceId,
    OwnerInvoiceId,
    Information,
    GuestData,
    Amount,
    RentVal,
    FreeDate,
    OwnerData,
    AppName,
    RentObjectId
};

const std::array<const char *, 14> BookingKeys{
    "ID",          "START_DATE", "END_DATE", "TYPE",     "COMPANY_ID", "DESCRIPTION", "INVOICE_ID", "OWNER_INVOICE_ID",
    "INFORMATION", "GUEST_DATA", "AMOUNT",   "RENT_VAL", "FREEDATE",   "OWNER_DATA"};

QString column(const DBAdapter &dictionary, DBTable table, const char *key)
{
    return dictionary.getTableName(table) + QLatin1Char('.') + dictionary.getFieldName(table, QString::fromLatin1(key));
}

// The value when the engine keeps it as a whole number within int's range: read as it is, the
// same as its text would read, without making and parsing that text for every cell of the load.
std::optional<int> storedInt(const QVariant &value)
{
    const int type = value.typeId();
    if (type != QMetaType::LongLong && type != QMetaType::Int)
        return std::nullopt;
    const qlonglong number = value.toLongLong();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// Empty and "0" give the default; a text that is no number gives -1.
int idOf(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0") ? -1 : SafeStrToInt(text, -1);
}

int idOf(const QVariant &value)
{
    if (const std::optional<int> number = storedInt(value))
        return *number == 0 ? -1 : *number;
    return idOf(KxField::textOf(value));
}

int typeOf(const QVariant &value)
{
    if (const std::optional<int> number = storedInt(value))
        return *number;
    const QString text = KxField::textOf(value);
    return text.isEmpty() ? -1 : SafeStrToInt(text, -1);
}

int64_t dateOf(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0") ? 0 : SafeStrToInt64(text, -1);
}

int64_t dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    return dateOf(KxField::textOf(value));
}

// A column of the booking's rental object, NULL where the object is gone. Looked up for each
// loaded booking rather than joined to the bookings: Firebird tests the conditions on the bookings
// of an outer join from the last to the first, every booking's object against the list of shown
// objects before the bounds on its dates (1.3 s more at a million bookings, read whole as long as
// the index of objects' ends is not built).
QString ofTheObject(const DBAdapter &dictionary, const char *key)
{
    return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4)")
        .arg(column(dictionary, DBTables::RO, key), dictionary.getTableName(DBTables::RO),
             column(dictionary, DBTables::RO, "ID"), column(dictionary, DBTables::AS, "RENTOBJECT"));
}

QString dateText(const QVariant &value)
{
    const int64_t seconds = dateOf(value);
    if (seconds == 0)
        return {};
    return shortDateText(civilDate(seconds));
}

} // namespace

namespace BookingLoad {

int pictureIndexOfType(int type)
{
    static constexpr std::array<int, 5> Indexes{0, 1, 2, 4, 3};
    return type >= 1 && type <= 5 ? Indexes[static_cast<size_t>(type - 1)] : -1;
}

QString typeTextOf(int type)
{
    static const std::array<QString, 5> Texts{QStringLiteral("die Buchung"), QStringLiteral("die Reservierung"),
                                              QStringLiteral("die Kontingente"), QStringLiteral("die Sperrung"),
                                              QStringLiteral("die Stornierung")};
    return type >= 1 && type <= 5 ? Texts[static_cast<size_t>(type - 1)] : QString();
}

InlineTexts fieldList(const SqlDialect &dialect, const DBAdapter &dictionary)
{
    InlineTexts fields(dialect);
    for (const char *key : BookingKeys)
        fields.addColumn(dictionary, DBTables::AS, dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)));
    fields.add(ofTheObject(dictionary, "NAME"));
    fields.add(ofTheObject(dictionary, "ID"));
    return fields;
}

QString filter(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, int64_t first, int64_t last)
{
    if (objects.isEmpty())
        return {};
    QStringList ids;
    for (const qint64 object : objects)
        ids << QString::number(object);
    // A stay overlaps the days when it ends on or after the first and starts on or before the
    // last. The rows are found through the objects' ends around the days and the few long stays;
    // the overlap and the objects are then checked on the values alone, as an index of starts or
    // ends read by them would reach back to the history's first stay, an index of objects through
    // each object's whole history.
    const QString from = QString::number(first);
    const QString to = QString::number(last);
    return QStringLiteral(" WHERE ") + PeriodEntries::valueOf(column(dictionary, DBTables::AS, "END_DATE")) +
           QStringLiteral(" >= ") + from + QStringLiteral(" AND ") +
           PeriodEntries::valueOf(column(dictionary, DBTables::AS, "START_DATE")) + QStringLiteral(" <= ") + to +
           PeriodEntries::endsNear(sql, dictionary, objects, from, to, first) + QStringLiteral(" AND ") +
           PeriodEntries::valueOf(column(dictionary, DBTables::AS, "RENTOBJECT")) + QStringLiteral(" IN (") +
           ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString condition(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, int64_t first, int64_t last)
{
    const QString rows = filter(sql, dictionary, objects, first, last);
    if (rows.isEmpty())
        return {};
    // Stays that arrive on the same day keep the order of their ids.
    return rows + QStringLiteral(" ORDER BY ") + column(dictionary, DBTables::AS, "START_DATE") +
           QStringLiteral(" ASC, ") + column(dictionary, DBTables::AS, "ID") + QStringLiteral(" ASC");
}

QString paymentsCondition(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, int64_t first,
                          int64_t last)
{
    const QString rows = filter(sql, dictionary, objects, first, last);
    if (rows.isEmpty())
        return {};
    // Joined to the loaded bookings rather than tested against them one payment after another,
    // which would read every payment of the history.
    return QStringLiteral("JOIN (") + InvoicePaymentScope::paidByBookings(dictionary, sql.dialect(), rows) +
           QStringLiteral(") paid ON ") + column(dictionary, DBTables::PA, "ID") + QStringLiteral(" = ") +
           sql.dialect().joinedFrom(QStringLiteral("paid.payment_id")) + QStringLiteral(" ORDER BY ") +
           column(dictionary, DBTables::PA, "ID");
}

QString paymentFields(const DBAdapter &dictionary)
{
    return QStringLiteral("paid.booking_id,") + column(dictionary, DBTables::PA, "CUSTOMER_ID") + QLatin1Char(',') +
           column(dictionary, DBTables::PA, "AMOUNT");
}

sBookingDates_t readRow(KxSQL &sql)
{
    const KxDataSet &rows = sql.getDataSet();
    const auto value = [&rows](Column c) -> const QVariant & { return rows.value(c); };
    const auto text = [&value](Column c) { return KxField::textOf(value(c)); };
    sBookingDates_t record;
    record.startDate = dateOf(value(StartDate));
    record.endDate = dateOf(value(EndDate));
    record.type = typeOf(value(Type));
    record.id = idOf(value(Id));
    record.invoiceId = idOf(value(InvoiceId));
    record.ownerInvoiceId = idOf(value(OwnerInvoiceId));
    record.rentObjectId = idOf(value(RentObjectId));
    record.companyId = text(CompanyId);
    record.appName = text(AppName);
    record.information = text(Information);
    record.guestData = text(GuestData);
    record.description = text(Description);
    record.amount = text(Amount);
    record.rentVal = text(RentVal);
    record.freeDate = dateText(value(FreeDate));
    record.ownerData = text(OwnerData);
    return record;
}

} // namespace BookingLoad

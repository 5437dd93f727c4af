#include "chart/BookingLoad.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/PeriodEntries.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <array>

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

// Empty and "0" give the default; a text that is no number gives -1.
int idOf(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0") ? -1 : SafeStrToInt(text, -1);
}

int64_t dateOf(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0") ? 0 : SafeStrToInt64(text, -1);
}

QString dateText(const QString &text)
{
    const int64_t seconds = dateOf(text);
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

QString fieldList(const DBAdapter &dictionary)
{
    QStringList fields;
    for (const char *key : BookingKeys)
        fields << column(dictionary, DBTables::AS, key);
    fields << column(dictionary, DBTables::RO, "NAME") << column(dictionary, DBTables::RO, "ID");
    return fields.join(QLatin1Char(','));
}

QString filter(KxSQL &sql, const DBAdapter &dictionary, const QStringList &names, int64_t first, int64_t last)
{
    const QString roName = column(dictionary, DBTables::RO, "NAME");
    QString objects;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        objects += (objects.isEmpty() ? QString() : QStringLiteral(" OR ")) + roName + QStringLiteral(" = '") +
                   sql.addSlashes(name) + QLatin1Char('\'');
    }
    if (objects.isEmpty())
        return {};
    // A stay overlaps the days when it ends on or after the first and starts on or before the
    // last; the objects chosen by their ids and the end bounded on both sides let an index on
    // (object, end) find the rows without reading the stays of the past or of the far future.
    const QString from = QString::number(first);
    const QString to = QString::number(last);
    const QString ofObjects = column(dictionary, DBTables::AS, "RENTOBJECT") + QStringLiteral(" IN (SELECT ") +
                              column(dictionary, DBTables::RO, "ID") + QStringLiteral(" FROM ") +
                              dictionary.getTableName(DBTables::RO) + QStringLiteral(" WHERE ") + objects +
                              QLatin1Char(')');
    return QStringLiteral(" WHERE ") + column(dictionary, DBTables::AS, "END_DATE") + QStringLiteral(" >= ") + from +
           QStringLiteral(" AND ") + column(dictionary, DBTables::AS, "START_DATE") + QStringLiteral(" <= ") + to +
           PeriodEntries::endsNear(sql, dictionary, ofObjects, from, to) + QStringLiteral(" AND ") + ofObjects;
}

QString condition(KxSQL &sql, const DBAdapter &dictionary, const QStringList &names, int64_t first, int64_t last)
{
    const QString rows = filter(sql, dictionary, names, first, last);
    if (rows.isEmpty())
        return {};
    // Stays that arrive on the same day keep the order of their ids.
    return QStringLiteral(" LEFT JOIN ") + dictionary.getTableName(DBTables::RO) + QStringLiteral(" ON ") +
           column(dictionary, DBTables::AS, "RENTOBJECT") + QStringLiteral(" = ") +
           column(dictionary, DBTables::RO, "ID") + rows + QStringLiteral(" ORDER BY ") +
           column(dictionary, DBTables::AS, "START_DATE") + QStringLiteral(" ASC, ") +
           column(dictionary, DBTables::AS, "ID") + QStringLiteral(" ASC");
}

QString paymentsCondition(KxSQL &sql, const DBAdapter &dictionary, const QStringList &names, int64_t first,
                          int64_t last)
{
    const QString rows = filter(sql, dictionary, names, first, last);
    if (rows.isEmpty())
        return {};
    return QStringLiteral("WHERE ") + column(dictionary, DBTables::PA, "ASSIGNMENT_ID") +
           QStringLiteral(" IN (SELECT ") + column(dictionary, DBTables::AS, "ID") + QStringLiteral(" FROM ") +
           dictionary.getTableName(DBTables::AS) + rows + QStringLiteral(") ORDER BY ") +
           column(dictionary, DBTables::PA, "ID");
}

QString paymentFields(const DBAdapter &dictionary)
{
    return column(dictionary, DBTables::PA, "ASSIGNMENT_ID") + QLatin1Char(',') +
           column(dictionary, DBTables::PA, "CUSTOMER_ID") + QLatin1Char(',') +
           column(dictionary, DBTables::PA, "AMOUNT");
}

sBookingDates_t readRow(KxSQL &sql)
{
    const KxDataSet &rows = sql.getDataSet();
    const auto text = [&rows](Column c) { return rows.field(c).asString(); };
    sBookingDates_t record;
    record.startDate = dateOf(text(StartDate));
    record.endDate = dateOf(text(EndDate));
    const QString type = text(Type);
    record.type = type.isEmpty() ? -1 : SafeStrToInt(type, -1);
    record.id = idOf(text(Id));
    record.invoiceId = idOf(text(InvoiceId));
    record.ownerInvoiceId = idOf(text(OwnerInvoiceId));
    record.rentObjectId = idOf(text(RentObjectId));
    record.companyId = text(CompanyId);
    record.appName = text(AppName);
    record.information = text(Information);
    record.guestData = text(GuestData);
    record.description = text(Description);
    record.amount = text(Amount);
    record.rentVal = text(RentVal);
    record.freeDate = dateText(text(FreeDate));
    record.ownerData = text(OwnerData);
    return record;
}

} // namespace BookingLoad

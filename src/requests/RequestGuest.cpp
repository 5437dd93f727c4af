/*
 * Maps a booking request to columns of the guest table, looks for a guest already stored and
 * inserts a new one. Storing and searching share cutToColumn, because a search matches a stored
 * row only if both sides were shortened by the same rule. addGuest does not look for an existing
 * guest itself, so a caller that wants no duplicates calls findGuest first.
 */
#include "requests/RequestGuest.h"

#include "app/AddressSplit.h"
#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

namespace {

constexpr int NotFound = -1;

// The first characters of a text up to a column's size, counted as the database counts them.
QString cutToColumn(const QString &text, const DBAdapter &dictionary, const QString &key)
{
    // A column whose type yields no readable size gives 0 here, and its text stays uncut.
    const int size = SafeStrToInt(DBAdapter::getVarcharSize(dictionary.getFieldSQLType(DBTables::CU, key)), 0);
    if (size <= 0)
        return text;
    // QString counts UTF-16 units, where a character outside the basic plane takes two; in UCS-4
    // it is one, and the cut cannot split it.
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= size)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), size);
}

} // namespace

namespace RequestGuest {

std::vector<std::pair<QString, QString>> guestValues(const RequestRecord &request, const DBAdapter &dictionary)
{
    // Split before cutting, so each part is measured against its own column.
    const StreetParts street = SplitStreetNumber(request.STREET);
    const PhoneNumberParts business = SplitPhoneNumber(request.PHONE_BUSINESS);
    const PhoneNumberParts privatePhone = SplitPhoneNumber(request.PHONE_PRIVATE);
    // The request's SURNAME holds the first name and therefore goes to FIRSTNAME.
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("TITLE"), request.TITLE},
        {QStringLiteral("NAME"), request.NAME},
        {QStringLiteral("FIRSTNAME"), request.SURNAME},
        {QStringLiteral("STREET"), street.street},
        {QStringLiteral("STREET_NUMBER"), street.houseNumber},
        {QStringLiteral("ZIP_CODE"), request.ZIP_CODE},
        {QStringLiteral("CITY"), request.CITY},
        {QStringLiteral("PHONE_BUSINESS"), business.number},
        {QStringLiteral("PHONE_BUSINESS_PREFIX"), business.prefix},
        {QStringLiteral("PHONE_PRIVATE"), privatePhone.number},
        {QStringLiteral("PHONE_PRIVATE_PREFIX"), privatePhone.prefix},
        {QStringLiteral("EMAIL"), request.EMAIL},
    };
    std::vector<std::pair<QString, QString>> cut;
    for (const auto &[key, value] : values)
        cut.emplace_back(key, cutToColumn(value, dictionary, key));
    return cut;
}

int findGuest(KxSQL &sql, const DBAdapter &dictionary, const QString &name, const QString &firstName,
              const QString &city, const QString &postcode)
{
    // If the column holds 30 characters, a name of 35 was stored as its first 30, and comparing
    // the uncut text would miss that row.
    const auto equals = [&](const char *key, const QString &value) {
        return dictionary.getFieldName(DBTables::CU, QLatin1String(key)) + u'=' +
               sql.quotedValue(cutToColumn(value, dictionary, QLatin1String(key)));
    };
    const QString where = QStringLiteral("WHERE ") + equals("NAME", name) + QStringLiteral(" AND ") +
                          equals("FIRSTNAME", firstName) + QStringLiteral(" AND ") + equals("CITY", city) +
                          QStringLiteral(" AND ") + equals("ZIP_CODE", postcode);
    if (!sql.Select(dictionary.getTableName(DBTables::CU), QStringLiteral("*"), where) || !sql.isDataAvailable())
        return NotFound;
    KxDataSet &rows = sql.getDataSet();
    // Of several matching rows the first one delivered counts.
    rows.first();
    return SafeStrToInt(rows.fieldByName(dictionary.getFieldName(DBTables::CU, QStringLiteral("ID"))).asString(),
                        NotFound);
}

bool addGuest(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, const RequestRecord &request)
{
    const int id = ids.getNextId(QStringLiteral("CU"));
    if (id == NotFound)
        return false;
    const auto column = [&](const QString &key) { return dictionary.getFieldName(DBTables::CU, key); };
    QStringList keys{QStringLiteral("N:") + column(QStringLiteral("ID"))};
    QStringList values{QString::number(id)};
    for (const auto &[key, value] : guestValues(request, dictionary)) {
        keys << column(key);
        values << value;
        // TYPE is no request value, so it is slipped in behind CITY; without a CITY entry in
        // guestValues it would not be written.
        if (key == u"CITY") {
            keys << column(QStringLiteral("TYPE"));
            values << QStringLiteral("0");
        }
    }
    return sql.Insert(dictionary.getTableName(DBTables::CU), keys, values, QString());
}

} // namespace RequestGuest

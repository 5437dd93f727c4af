/*
 * Copies one master record into the text of a one-row mini table. The three public functions
 * differ only in the table and the field list they pass to snapshot(), which selects the row by
 * id, reads each listed column and writes the values under the same list. The field lists
 * therefore fix the stored layout.
 */
#include "app/RecordSnapshots.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"

#include <QStringList>

namespace {

// Fields shared by the guest and owner snapshots, in their stored order.
const QStringList PersonFields = {
    "TITLE",
    "NAME",
    "FIRSTNAME",
    "ID",
    "COMPANY",
    "BIRTHDAY",
    "STREET",
    "STREET_NUMBER",
    "ZIP_CODE",
    "CITY",
    "STATE",
    "COUNTRY",
    "PHONE_PRIVATE_PREFIX",
    "PHONE_PRIVATE",
    "PHONE_BUSINESS_PREFIX",
    "PHONE_BUSINESS",
    "PHONE_MOBILE_PREFIX",
    "PHONE_MOBILE",
    "FAX_PREFIX",
    "FAX",
    "POBOX",
    "SALUTATION",
    "EMAIL",
};

// PersonFields has to stay defined above this list, because constants in one source file are
// initialised in order of definition. The 23 shared fields come first, so ACCOUNT_RECEIVER is the
// 24th column.
const QStringList OwnerFields = PersonFields + QStringList{"ACCOUNT_RECEIVER",  "ACCOUNT_BANK",      "ACCOUNT_NUMBER",
                                                           "ACCOUNT_BANK_CODE", "REGISTRATION_CITY", "TAX_NR"};

// EMAIL_SECONDARY precedes the account fields, which puts ACCOUNT_RECEIVER in 25th place, one
// later than in the owner's list; a reader by position cannot use one layout for both.
const QStringList GuestFields = PersonFields + QStringList{"EMAIL_SECONDARY", "ACCOUNT_RECEIVER", "ACCOUNT_BANK",
                                                           "ACCOUNT_NUMBER", "ACCOUNT_BANK_CODE"};

const QStringList RentObjectFields = {"NAME", "CATEGORY",   "SIZE",   "PERSONS",       "FLOOR",    "NUMBER", "BEDS",
                                      "TYPE", "HOUSE_NAME", "STREET", "STREET_NUMBER", "ZIP_CODE", "CITY"};

QString snapshot(KxSQL &sql, DBTable table, const QStringList &fields, int id)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    sql.Select(dictionary.getTableName(table), QStringLiteral("*"),
               QStringLiteral("WHERE ") + dictionary.getFieldName(table, QStringLiteral("ID")) + QStringLiteral(" = ") +
                   QString::number(id));
    if (!sql.isDataAvailable())
        return {};
    const KxDataSet &row = sql.getDataSet();
    QStringList values;
    for (const QString &field : fields)
        values << row.fieldByName(dictionary.getFieldName(table, field)).asString();
    // The header carries the dictionary keys, not the database's column names. Values were
    // collected in the order of the same list, so each one lands under its key.
    TMiniDB result;
    result.CreateDBText(fields);
    result.NewRecordText(values);
    return result.RawText();
}

} // namespace

namespace RecordSnapshots {

QString ownerData(KxSQL &sql, int ownerId)
{
    return snapshot(sql, DBTables::OW, OwnerFields, ownerId);
}

QString customerData(KxSQL &sql, int guestId)
{
    return snapshot(sql, DBTables::CU, GuestFields, guestId);
}

QString rentObjectData(KxSQL &sql, int rentObjectId)
{
    return snapshot(sql, DBTables::RO, RentObjectFields, rentObjectId);
}

} // namespace RecordSnapshots

/*
 * Reads the owners in one query and turns each record into a display text paired with its number.
 * The physical table and field names come from the dictionary, and the same names serve to select
 * the fields and to read them back.
 */
#include "reports/SearchChoiceLists.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"

QList<OwnerEntry> ownerEntries(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString name = dictionary.getFieldName(DBTables::OW, QStringLiteral("NAME"));
    const QString id = dictionary.getFieldName(DBTables::OW, QStringLiteral("ID"));
    const QString firstName = dictionary.getFieldName(DBTables::OW, QStringLiteral("FIRSTNAME"));
    QList<OwnerEntry> owners;
    // A failed query gives an empty list, which looks the same to the caller as a table without
    // owners.
    if (!sql.Select(dictionary.getTableName(DBTables::OW), QStringList{name, id, firstName}.join(u','), QString()))
        return owners;
    KxDataSet &result = sql.getDataSet();
    for (result.first(); !result.eof(); result.next()) {
        const int number = result.fieldByName(id).asInteger();
        // Number 7 gives a text ending in " [7]"; the number is also kept apart, so nobody has to
        // parse it back.
        owners << OwnerEntry{result.fieldByName(name).asString() + QStringLiteral(", ") +
                                 result.fieldByName(firstName).asString() + QStringLiteral(" [") +
                                 QString::number(number) + u']',
                             number};
    }
    return owners;
}

/*
 * Answers small questions about rental objects, owners, guests and document templates with one
 * select each on the KxSQL object the caller passes in. Table and column names come from the
 * DBAdapter dictionary by key, both for building the statement and for reading the row. Each
 * lookup asks isDataAvailable before it touches the data set and otherwise falls back to a neutral
 * result such as 0, an empty text or untouched outputs.
 */
#include "app/Lookups.h"

#include "app/AppConstants.h"
#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

namespace {

QString tableName(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

// Statement and row access both take the name from here, so a column is read under the name it was
// selected by.
QString column(DBTable table, const QString &key)
{
    return DBAdapter::getInstance().getFieldName(table, key);
}

// Without a result row a count is 0.
int countRows(KxSQL &sql, DBTable table)
{
    sql.Select(tableName(table), QStringLiteral("count(*)"), QString());
    // The count is the only selected column and is an expression without a dictionary key, so it
    // is read by position.
    return sql.isDataAvailable() ? sql.getDataSet().field(0).asInteger() : 0;
}

// The first row of a document template of the type, on which the caller reads its column.
bool selectDocument(KxSQL &sql, const QString &type, const QString &valueKey)
{
    // The caller must read the column of the same valueKey it passed, because only that one and
    // TYPE are selected.
    const DBAdapter &dictionary = DBAdapter::getInstance();
    sql.Select(tableName(DBTables::DC),
               column(DBTables::DC, QStringLiteral("TYPE")) + u',' + column(DBTables::DC, valueKey),
               QStringLiteral("WHERE ") + dictionary.getFullFieldName(DBTables::DC, QStringLiteral("TYPE")) +
                   QStringLiteral(" = ") + sql.quotedValue(type));
    return sql.isDataAvailable();
}

} // namespace

namespace Lookups {

int getRentObjectCount(KxSQL &sql)
{
    return countRows(sql, DBTables::RO);
}

int getOwnerCount(KxSQL &sql)
{
    return countRows(sql, DBTables::OW);
}

int getCustomerCount(KxSQL &sql)
{
    return countRows(sql, DBTables::CU);
}

// A row that carries the caller's own id does not count against the name, so an object can be
// saved again unchanged. If the name is stored with ID 7, id 7 gives true, while -1 for a new
// object gives false.
bool isRentObjectNameUnique(KxSQL &sql, const QString &name, int id)
{
    const QString nameColumn = column(DBTables::RO, QStringLiteral("NAME"));
    const QString idColumn = column(DBTables::RO, QStringLiteral("ID"));
    sql.Select(tableName(DBTables::RO), nameColumn + u',' + idColumn,
               QStringLiteral("WHERE ") + nameColumn + u'=' + sql.quotedValue(name));
    if (!sql.isDataAvailable())
        return true;
    const QString foundId = sql.getDataSet().fieldByName(idColumn).asString();
    return foundId.isEmpty() || SafeStrToInt(foundId, 0) == id;
}

// The clauses go into the statement as they stand, so a caller that puts values into them must
// quote them first, as isRentObjectNameUnique does with quotedValue. The order of the names is
// whatever the clauses ask for.
QStringList getRentObjectNames(KxSQL &sql, const QString &clauses)
{
    const QString nameColumn = column(DBTables::RO, QStringLiteral("NAME"));
    sql.Select(tableName(DBTables::RO), nameColumn, clauses);
    QStringList names;
    if (!sql.isDataAvailable())
        return names;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.fieldByName(nameColumn).asString();
    return names;
}

QString getDuplicateRentObjectNames(KxSQL &sql)
{
    const QString nameColumn = column(DBTables::RO, QStringLiteral("NAME"));
    // Grouping leaves one row per name, so a name used three times is listed once; without
    // duplicates the joined text is empty.
    return getRentObjectNames(sql, QStringLiteral("GROUP BY ") + nameColumn + QStringLiteral(" HAVING COUNT(") +
                                       nameColumn + QStringLiteral(") > 1"))
        .join(AppConstants::LineBreak);
}

RentObjectName getRentObjectNameById(KxSQL &sql, int id)
{
    const QString nameColumn = column(DBTables::RO, QStringLiteral("NAME"));
    const QString idColumn = column(DBTables::RO, QStringLiteral("ID"));
    // The id is formatted from an int, so it needs no quoting.
    sql.Select(tableName(DBTables::RO), idColumn + u',' + nameColumn,
               QStringLiteral("WHERE ") + idColumn + QStringLiteral(" = ") + QString::number(id));
    if (!sql.isDataAvailable())
        return {};
    const KxDataSet &row = sql.getDataSet();
    // The values follow the member order of RentObjectName, not the order of the select list.
    return {row.fieldByName(nameColumn).asString(), row.fieldByName(idColumn).asInteger()};
}

void getCustomerByUniqueId(KxSQL &sql, const QString &uniqueId, QString &firstName, int &id, QString &name)
{
    sql.Select(tableName(DBTables::CU), QStringLiteral("*"),
               QStringLiteral("WHERE ") + column(DBTables::CU, QStringLiteral("UNIQUEID")) + QStringLiteral(" = ") +
                   sql.quotedValue(uniqueId));
    if (!sql.isDataAvailable())
        return;
    KxDataSet &rows = sql.getDataSet();
    // Each row overwrites the outputs of the one before. There is no return value, so a caller
    // recognises a missing guest only by the values it set beforehand.
    for (rows.first(); !rows.eof(); rows.next()) {
        firstName = rows.fieldByName(column(DBTables::CU, QStringLiteral("FIRSTNAME"))).asString();
        name = rows.fieldByName(column(DBTables::CU, QStringLiteral("NAME"))).asString();
        id = SafeStrToInt(rows.fieldByName(column(DBTables::CU, QStringLiteral("ID"))).asString(), 0);
    }
}

QString getDocumentPath(KxSQL &sql, const QString &type)
{
    const QString pathKey = QStringLiteral("PATH");
    if (!selectDocument(sql, type, pathKey))
        return {};
    // Stored paths may use either separator; the conversion gives callers one form.
    return ReplaceChar(sql.getDataSet().fieldByName(column(DBTables::DC, pathKey)).asString(), u'/', u'\\');
}

int getDocumentCopies(KxSQL &sql, const QString &type)
{
    const QString copiesKey = QStringLiteral("COPYS");
    if (!selectDocument(sql, type, copiesKey))
        return 0;
    return SafeStrToInt(sql.getDataSet().fieldByName(column(DBTables::DC, copiesKey)).asString(), 0);
}

} // namespace Lookups

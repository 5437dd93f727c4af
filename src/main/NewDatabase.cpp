/*
 * Recognises a database without tables and gives it the complete schema together with the two
 * settings that mark it as up to date. Tables and marks are written in one transaction, and the
 * marks come last because they are rows of a table created just before.
 */
#include "main/NewDatabase.h"

#include "app/GlKeys.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/SqlDialect.h"
#include "db/Kxsql.h"
#include "main/DBVersion.h"

namespace {

bool storeSetting(KxSQL &sql, const DBAdapter &dictionary, const QString &key, const QString &value)
{
    const QStringList columns = {dictionary.getFieldName(DBTables::GL, QStringLiteral("KEY")),
                                 dictionary.getFieldName(DBTables::GL, QStringLiteral("VALUE"))};
    return sql.Insert(dictionary.getTableName(DBTables::GL), columns, {key, value}, QString());
}

} // namespace

bool NewDatabase::holdsNoTable(KxSQL &sql)
{
    // A failed query gives false, so an unreadable database is not mistaken for an empty one.
    return sql.Query(sql.dialect().tableNamesQuery()) && !sql.isDataAvailable();
}

bool NewDatabase::createCurrentSchema(KxSQL &sql, const DBAdapter &dictionary)
{
    KxSqlTransaction transaction(sql);
    if (!transaction.isActive())
        return false;
    dictionary.createTables(&sql, QString(), sql.dialect());
    if (!markCurrent(sql, dictionary))
        return false;
    return transaction.commit();
}

bool NewDatabase::markCurrent(KxSQL &sql, const DBAdapter &dictionary)
{
    // The second mark is stored only when the first succeeded.
    return storeSetting(sql, dictionary, GlKeys::DBVersion, CurrentDBVersion) &&
           storeSetting(sql, dictionary, GlKeys::RecalculationFor1090Done, QStringLiteral("1"));
}

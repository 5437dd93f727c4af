/*
 * Judges whether a caller's update or delete reached its rows and hands the verdict up in layers.
 * checkRecordWrite runs the callback and reads the row count, checkLoadedRecordWrite adds a lookup
 * by id when rows are short, and writeRecord and updateRecord tell a deletion on top. The callback
 * must run its statement on the component passed in, since the flags and the count are read from
 * there.
 */
#include "db/RecordUpdate.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordDeletedMessage.h"

namespace {

bool recordRowExists(KxSQL &sql, DBTable table, qlonglong id)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString idColumn = dictionary.getFieldName(table, QStringLiteral("ID"));
    return sql.Select(dictionary.getTableName(table), idColumn,
                      QStringLiteral("WHERE ") + idColumn + QStringLiteral(" = ") + QString::number(id)) &&
           sql.isDataAvailable();
}

} // namespace

RecordWrite checkRecordWrite(KxSQL &sql, const std::function<bool()> &update, int rows)
{
    if (!update())
        return RecordWrite::Refused;
    // The count comes last, after the tests for a statement that has none to give. With rows = 3,
    // a count of 2 falls through to DeletedElsewhere and 3 is Written.
    if (sql.UseExecuteDirectCache() || !sql.DoInsert() || sql.rowsAffected() >= rows)
        return RecordWrite::Written;
    return RecordWrite::DeletedElsewhere;
}

RecordWrite checkLoadedRecordWrite(KxSQL &sql, DBTable table, qlonglong id, const std::function<bool()> &update)
{
    const RecordWrite write = checkRecordWrite(sql, update);
    if (write != RecordWrite::DeletedElsewhere)
        return write;
    // This selects on the same component, so it may only follow once the update's row count has
    // been read.
    return loadedRecordMissing(sql, table, id);
}

RecordWrite loadedRecordMissing(KxSQL &sql, DBTable table, qlonglong id)
{
    return recordRowExists(sql, table, id) ? RecordWrite::ChangedElsewhere : RecordWrite::DeletedElsewhere;
}

void tellRecordWrite(DBTable table, RecordWrite write)
{
    if (write == RecordWrite::DeletedElsewhere)
        tellRecordDeleted(table);
}

RecordWrite writeRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update)
{
    const RecordWrite write = checkRecordWrite(sql, update);
    tellRecordWrite(table, write);
    return write;
}

bool updateRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update)
{
    return writeRecord(sql, table, update) == RecordWrite::Written;
}

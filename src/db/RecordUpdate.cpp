#include "db/RecordUpdate.h"

#include "db/Kxsql.h"
#include "db/RecordDeletedMessage.h"

RecordWrite writeRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update)
{
    if (!update())
        return RecordWrite::Refused;
    if (sql.UseExecuteDirectCache() || sql.rowsAffected() > 0)
        return RecordWrite::Written;
    tellRecordDeleted(table);
    return RecordWrite::DeletedElsewhere;
}

bool updateRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update)
{
    return writeRecord(sql, table, update) == RecordWrite::Written;
}

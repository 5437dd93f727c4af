#include "db/RecordUpdate.h"

#include "db/Kxsql.h"
#include "db/RecordDeletedMessage.h"

bool updateRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update)
{
    if (!update())
        return false;
    if (sql.UseExecuteDirectCache() || sql.rowsAffected() > 0)
        return true;
    tellRecordDeleted(table);
    return false;
}

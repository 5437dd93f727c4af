/*
 * Asks the dialect for a size query first; an empty one means the database name is taken as a file
 * path.
 */
#include "db/DatabaseSize.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <QFileInfo>

namespace DatabaseSize {

qint64 bytes(KxSQL &sql)
{
    const QString query = sql.dialect().databaseSizeQuery();
    // QFileInfo reports 0 for a missing file.
    if (query.isEmpty())
        return QFileInfo(sql.databaseName()).size();
    if (!sql.probe(query))
        return 0;
    return sql.getDataSet().field(0).asString().toLongLong();
}

} // namespace DatabaseSize

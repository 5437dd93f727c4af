#include "db/IndexBuildBeside.h"

#include "db/Kxsql.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SqlDialect.h"
#include "db/SqliteDialect.h"
#include "db/SqliteIndexBuildBeside.h"

std::unique_ptr<IndexBuildBeside> IndexBuildBeside::forConnection(KxSQL &sql, QList<SearchIndexes::Index> indexes)
{
    // A database file has no server to name a connection by: its build opens the file itself.
    if (sql.dialect().connectionIdQuery().isEmpty())
        return std::make_unique<SqliteIndexBuildBeside>(
            sql.databaseName(), std::move(indexes), sql.dialect().indexBuildStatements(), SqliteDialect::busyWait());
    return std::make_unique<ServerIndexBuildBeside>(sql, std::move(indexes));
}

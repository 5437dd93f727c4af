#include "reports/PeriodEntries.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/StrToInt.h"

#include <algorithm>

namespace {

// The longest stay in seconds, read from the index of stay lengths; 0 without entries.
qint64 longestStay(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString statement = QStringLiteral("SELECT MAX(%1) FROM %2")
                                  .arg(SearchIndexes::stayLength(dictionary), dictionary.getTableName(DBTables::AS));
    if (!sql.Query(statement) || sql.getDataSet().isEmpty())
        return 0;
    return std::max<qint64>(0, SafeStrToInt64(sql.getDataSet().field(0).asString(), 0));
}

} // namespace

namespace PeriodEntries {

QString touching(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    const QString start = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString end = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const qint64 first = SafeStrToInt64(from, 0);
    const qint64 last = SafeStrToInt64(to, 0);
    // Without the index of stay lengths the longest stay costs a read of every booking, more than
    // the lower bound on the start saves.
    if (!sql.dialect().indexesExpressions())
        return QStringLiteral("%1 >= %2 AND %3 <= %4").arg(end).arg(first).arg(start).arg(last);
    return QStringLiteral("%1 >= %2 AND %3 >= %4 AND %3 <= %5")
        .arg(end)
        .arg(first)
        .arg(start)
        .arg(first - longestStay(sql, dictionary))
        .arg(last);
}

} // namespace PeriodEntries

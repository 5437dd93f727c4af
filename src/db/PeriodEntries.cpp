#include "db/PeriodEntries.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/StrToInt.h"

#include <algorithm>

namespace {

// How far an entry's end lies after its start at most, and its start after its end, in seconds;
// 0 without such entries. Both are read from the ends of the index of stay lengths.
struct StayLimits {
    qint64 longest = 0;
    qint64 longestReversed = 0;
};

StayLimits stayLimits(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString length = SearchIndexes::stayLength(dictionary);
    const QString table = dictionary.getTableName(DBTables::AS);
    const QString statement =
        QStringLiteral("SELECT (SELECT MAX(%1) FROM %2), (SELECT MIN(%1) FROM %2)").arg(length, table);
    if (!sql.Query(statement) || sql.getDataSet().isEmpty())
        return {};
    KxDataSet &row = sql.getDataSet();
    return {std::max<qint64>(0, SafeStrToInt64(row.field(0).asString(), 0)),
            std::max<qint64>(0, -SafeStrToInt64(row.field(1).asString(), 0))};
}

QString startColumn(const DBAdapter &dictionary)
{
    return dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
}

// " AND " the column between the earlier day less before and the later day plus after.
QString between(const QString &column, const QString &from, const QString &to, qint64 before, qint64 after)
{
    const qint64 first = SafeStrToInt64(from, 0);
    const qint64 last = SafeStrToInt64(to, 0);
    return QStringLiteral(" AND %1 >= %2 AND %1 <= %3")
        .arg(column)
        .arg(std::min(first, last) - before)
        .arg(std::max(first, last) + after);
}

} // namespace

namespace PeriodEntries {

QString touching(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    const QString start = startColumn(dictionary);
    const QString end = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const qint64 first = SafeStrToInt64(from, 0);
    const qint64 last = SafeStrToInt64(to, 0);
    if (!sql.dialect().indexesExpressions())
        return QStringLiteral("%1 >= %2 AND %3 <= %4").arg(end).arg(first).arg(start).arg(last);
    return QStringLiteral("%1 >= %2 AND %3 >= %4 AND %3 <= %5")
        .arg(end)
        .arg(first)
        .arg(start)
        .arg(first - stayLimits(sql, dictionary).longest)
        .arg(last);
}

QString startsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    if (!sql.dialect().indexesExpressions())
        return {};
    const StayLimits limits = stayLimits(sql, dictionary);
    return between(startColumn(dictionary), from, to, limits.longest, limits.longestReversed);
}

QString endsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    if (!sql.dialect().indexesExpressions())
        return {};
    const StayLimits limits = stayLimits(sql, dictionary);
    return between(dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE")), from, to,
                   limits.longestReversed, limits.longest);
}

} // namespace PeriodEntries

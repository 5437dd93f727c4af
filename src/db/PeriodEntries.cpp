#include "db/PeriodEntries.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/StrToInt.h"

#include <algorithm>

namespace {

// How far an entry's end lies after its start at most, and its start after its end, in seconds,
// never below 0 and 0 without entries: as SQL that the engine reads from the ends of the index of
// stay lengths while it runs the statement, which then costs no statement of its own.
struct StayLimits {
    QString longest;
    QString longestReversed;
};

StayLimits stayLimits(const DBAdapter &dictionary)
{
    const QString length = SearchIndexes::stayLength(dictionary);
    const QString table = dictionary.getTableName(DBTables::AS);
    const auto atLeastZero = [](const QString &subquery) {
        return QStringLiteral("MAX(0, COALESCE((%1), 0))").arg(subquery);
    };
    return {atLeastZero(QStringLiteral("SELECT MAX(%1) FROM %2").arg(length, table)),
            atLeastZero(QStringLiteral("SELECT -MIN(%1) FROM %2").arg(length, table))};
}

QString startColumn(const DBAdapter &dictionary)
{
    return dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
}

// " AND " the column between the earlier day less before and the later day plus after.
QString between(const QString &column, const QString &from, const QString &to, const QString &before,
                const QString &after)
{
    const qint64 first = SafeStrToInt64(from, 0);
    const qint64 last = SafeStrToInt64(to, 0);
    return QStringLiteral(" AND %1 >= %2 - %3 AND %1 <= %4 + %5")
        .arg(column, QString::number(std::min(first, last)), before, QString::number(std::max(first, last)), after);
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
    return QStringLiteral("%1 >= %2 AND %3 >= %2 - %4 AND %3 <= %5")
        .arg(end, QString::number(first), start, stayLimits(dictionary).longest, QString::number(last));
}

QString startsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    if (!sql.dialect().indexesExpressions())
        return {};
    const StayLimits limits = stayLimits(dictionary);
    return between(startColumn(dictionary), from, to, limits.longest, limits.longestReversed);
}

QString endsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    if (!sql.dialect().indexesExpressions())
        return {};
    const StayLimits limits = stayLimits(dictionary);
    return between(dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE")), from, to,
                   limits.longestReversed, limits.longest);
}

} // namespace PeriodEntries

#include "db/PeriodEntries.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/StrToInt.h"

#include <algorithm>

namespace {

// The longest stay read by the range of starts or ends: a stay (or an entry whose start lies
// after its end) longer than that is one of the few read through the index of stay lengths.
constexpr qint64 ShortStay = 42 * 86400;

QString column(const DBAdapter &dictionary, const char *key)
{
    return dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key));
}

// The entries whose stay, or whose start's lead over their end, is longer than a short stay.
QStringList longStays(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString length = SearchIndexes::stayLength(sql, dictionary);
    return {QStringLiteral("%1 > %2").arg(length).arg(ShortStay),
            QStringLiteral("%1 < %2").arg(length).arg(-ShortStay)};
}

QString anyOf(KxSQL &sql, const DBAdapter &dictionary, const QStringList &alternatives)
{
    return sql.dialect().anyOf(dictionary.getTableName(DBTables::AS), column(dictionary, "ID"), alternatives);
}

// The column between the earlier day less a short stay and the later day plus one: a date of an
// entry whose two dates lie no further apart, when the other lies on or after the earlier day
// and one of them on or before the later.
QString nearPeriod(const QString &date, const QString &from, const QString &to)
{
    const qint64 first = SafeStrToInt64(from, 0);
    const qint64 last = SafeStrToInt64(to, 0);
    return QStringLiteral("%1 >= %2 AND %1 <= %3")
        .arg(date)
        .arg(std::min(first, last) - ShortStay)
        .arg(std::max(first, last) + ShortStay);
}

} // namespace

namespace PeriodEntries {

QString valueOf(const QString &date)
{
    return date + QStringLiteral(" + 0");
}

QString touching(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    const QString start = column(dictionary, "START_DATE");
    const qint64 first = SafeStrToInt64(from, 0);
    const qint64 last = SafeStrToInt64(to, 0);
    // An entry that ends on or after the first day and starts a short stay or more before it is
    // longer than a short stay. The bound on the start stands in each alternative only: a server
    // would also read it alone through the index of starts, every start of the history before; the
    // long stays' alternative reads it as a value.
    const QString startsByLast = QStringLiteral(" <= %1").arg(last);
    const QString shortStays = QStringLiteral("%1 >= %2 AND ").arg(start).arg(first - ShortStay) + start + startsByLast;
    const QString length = SearchIndexes::stayLength(sql, dictionary);
    const QString longStays = QStringLiteral("%1 > %2 AND ").arg(length).arg(ShortStay) + valueOf(start) + startsByLast;
    return QStringLiteral("%1 >= %2 AND ").arg(column(dictionary, "END_DATE")).arg(first) +
           anyOf(sql, dictionary, {shortStays, longStays});
}

QString startsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to)
{
    return QStringLiteral(" AND ") +
           anyOf(sql, dictionary,
                 QStringList{nearPeriod(column(dictionary, "START_DATE"), from, to)} + longStays(sql, dictionary));
}

QString endsNear(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, const QString &from,
                 const QString &to, std::optional<qint64> endsFrom)
{
    const QString object = column(dictionary, "RENTOBJECT");
    // Until the index of stay lengths is built (a first start after the upgrade builds it beside
    // the chart) the long stays are found among the objects' whole histories, or their entries
    // from the end the condition requires on: the stays to come where the chart shows the days
    // around today. The plain stay length would be read from every booking of the table.
    if (!SearchIndexes::readsStayLengthsByIndex(sql, dictionary)) {
        const QString ending =
            endsFrom ? column(dictionary, "END_DATE") + QStringLiteral(" >= ") + QString::number(*endsFrom) : QString();
        return QStringLiteral(" AND ") + anyOf(sql, dictionary, sql.dialect().ofEachObject(object, objects, ending));
    }
    const QStringList ofObjects =
        sql.dialect().ofEachObject(object, objects, nearPeriod(column(dictionary, "END_DATE"), from, to));
    return QStringLiteral(" AND ") + anyOf(sql, dictionary, ofObjects + longStays(sql, dictionary));
}

} // namespace PeriodEntries

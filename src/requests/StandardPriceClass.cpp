/*
 * Finds the standard price class by walking the records in order and remembering the id of the
 * latest marked one. A marked record whose first field is no number ends the walk, and the answer
 * then comes from the price class table by name, replacing an id found before.
 */
#include "requests/StandardPriceClass.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/StrToInt.h"

#include <optional>

namespace {

const QString StandardFlag = QStringLiteral("1");

// toInt alone would accept "+12" and " 12"; the extra test makes them count as names. A number
// beyond the int range is no id either.
std::optional<int> idOf(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok, 10);
    if (!ok || text.contains(u'+') || text.contains(u' '))
        return std::nullopt;
    return id;
}

// The price class of that name; the name reaches SQL quoted.
int priceClassByName(KxSQL &sql, const DBAdapter &dictionary, const QString &name)
{
    const QString condition = QStringLiteral("WHERE ") +
                              dictionary.getFullFieldName(DBTables::PC, QStringLiteral("NAME")) +
                              QStringLiteral(" = ") + sql.quotedValue(name);
    int id = 0;
    if (!sql.Select(dictionary.getTableName(DBTables::PC), QStringLiteral("*"), condition))
        return id;
    const QString idColumn = dictionary.getFullFieldName(DBTables::PC, QStringLiteral("ID"));
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        id = SafeStrToInt(rows.fieldByName(idColumn).asString(), 0);
    return id;
}

} // namespace

int standardPriceClass(KxSQL &sql, const DBAdapter &dictionary, const QString &priceClasses)
{
    TMiniDB list;
    list.WriteRawText(priceClasses);
    int priceClass = 0;
    for (qsizetype index = 0; index < list.GetRecordCount(); ++index) {
        const QStringList record = list.GetRecordText(index);
        if (record.value(2) != StandardFlag)
            continue;
        const std::optional<int> id = idOf(record.value(0));
        if (!id) {
            QString name;
            // The name comes from the last marked record, not from the one that failed: with 7,
            // "Neben" and "Haupt" marked, the walk stops at "Neben" and looks up "Haupt". The
            // search ends at index at the latest, as that record is marked itself.
            for (qsizetype later = list.GetRecordCount() - 1; later >= index; --later) {
                const QStringList candidate = list.GetRecordText(later);
                if (candidate.value(2) == StandardFlag) {
                    name = candidate.value(0);
                    break;
                }
            }
            return priceClassByName(sql, dictionary, name);
        }
        priceClass = *id;
    }
    return priceClass;
}

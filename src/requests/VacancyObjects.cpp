#include "requests/VacancyObjects.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/TextCodec.h"

#include <map>
#include <utility>

namespace {

// Windows-1252 bytes first, the name's own bytes where the conversion makes two names equal.
using ObjectKey = std::pair<QByteArray, QByteArray>;

ObjectKey objectKey(const QString &name)
{
    return {TextCodec::fromUnicode(name, "WINDOWS-1252"), name.toUtf8()};
}

std::optional<std::map<ObjectKey, VacancyObject>> readObjects(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString idColumn = dictionary.getFullFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString nameColumn = dictionary.getFullFieldName(DBTables::RO, QStringLiteral("NAME"));
    if (!sql.Select(dictionary.getTableName(DBTables::RO), idColumn + u',' + nameColumn, QString()))
        return std::nullopt;
    std::map<ObjectKey, VacancyObject> objects;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString name = rows.fieldByName(nameColumn).asString();
        VacancyObject &object = objects[objectKey(name)];
        object.name = name;
        object.id = rows.fieldByName(idColumn).asInteger();
    }
    return objects;
}

// Rows that start in the window, end in it or cover it, the bounds counted as inside.
QString bookingCondition(const DBAdapter &dictionary, int64_t windowStart, int64_t windowEnd, int rentObject)
{
    const QString start = dictionary.getFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString end = dictionary.getFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const QString object = dictionary.getFieldName(DBTables::AS, QStringLiteral("RENTOBJECT"));
    const QString from = QString::number(windowStart);
    const QString to = QString::number(windowEnd);
    return QStringLiteral("WHERE (%1 >= %3 AND %1 <= %4 OR %2 >= %3 AND %2 <= %4 OR %1 <= %4 AND %2 >= %3)"
                          " AND %5 = %6 ORDER BY %1")
        .arg(start, end, from, to, object, QString::number(rentObject));
}

std::optional<QList<SecondsPeriod>> readOccupied(KxSQL &sql, const DBAdapter &dictionary, int64_t windowStart,
                                                 int64_t windowEnd, int rentObject)
{
    if (!sql.Select(dictionary.getTableName(DBTables::AS), QStringLiteral("*"),
                    bookingCondition(dictionary, windowStart, windowEnd, rentObject)))
        return std::nullopt;
    QList<SecondsPeriod> occupied;
    const QString startColumn = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString endColumn = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        occupied.append({rows.fieldByName(startColumn).asLargeInt(), rows.fieldByName(endColumn).asLargeInt()});
    return occupied;
}

} // namespace

std::optional<QList<VacancyObject>> readVacancyObjects(KxSQL &sql, const DBAdapter &dictionary, int64_t windowStart,
                                                       int64_t windowEnd)
{
    std::optional<std::map<ObjectKey, VacancyObject>> byName = readObjects(sql, dictionary);
    if (!byName)
        return std::nullopt;
    QList<VacancyObject> objects;
    for (auto &[key, object] : *byName) {
        std::optional<QList<SecondsPeriod>> occupied = readOccupied(sql, dictionary, windowStart, windowEnd, object.id);
        if (!occupied)
            return std::nullopt;
        object.occupied = std::move(*occupied);
        objects.append(std::move(object));
    }
    return objects;
}

#include "requests/VacancyObjects.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/TextCodec.h"

#include <QHash>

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

// Rows that meet the window, the bounds counted as inside, of all objects by object and start: the
// overlap bounded on both dates so that an index serves it (the same rows as "starts in the window,
// ends in it or covers it" for every row whose start is not after its end).
QString bookingCondition(const DBAdapter &dictionary, int64_t windowStart, int64_t windowEnd)
{
    const QString start = dictionary.getFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString end = dictionary.getFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const QString object = dictionary.getFieldName(DBTables::AS, QStringLiteral("RENTOBJECT"));
    return QStringLiteral("WHERE %2 >= %3 AND %1 <= %4 ORDER BY %5, %1")
        .arg(start, end, QString::number(windowStart), QString::number(windowEnd), object);
}

std::optional<QHash<int, QList<SecondsPeriod>>> readOccupied(KxSQL &sql, const DBAdapter &dictionary,
                                                             int64_t windowStart, int64_t windowEnd)
{
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    if (!sql.Select(dictionary.getTableName(DBTables::AS),
                    QStringList{column("RENTOBJECT"), column("START_DATE"), column("END_DATE")}.join(u','),
                    bookingCondition(dictionary, windowStart, windowEnd)))
        return std::nullopt;
    // The columns in the order selected; a row without an object belongs to none.
    QHash<int, QList<SecondsPeriod>> occupied;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!rows.field(0).isNull())
            occupied[rows.field(0).asInteger()].append({rows.field(1).asLargeInt(), rows.field(2).asLargeInt()});
    }
    return occupied;
}

} // namespace

std::optional<QList<VacancyObject>> readVacancyObjects(KxSQL &sql, const DBAdapter &dictionary, int64_t windowStart,
                                                       int64_t windowEnd)
{
    std::optional<std::map<ObjectKey, VacancyObject>> byName = readObjects(sql, dictionary);
    if (!byName)
        return std::nullopt;
    std::optional<QHash<int, QList<SecondsPeriod>>> occupied = readOccupied(sql, dictionary, windowStart, windowEnd);
    if (!occupied)
        return std::nullopt;
    QList<VacancyObject> objects;
    for (auto &[key, object] : *byName) {
        object.occupied = occupied->value(object.id);
        objects.append(std::move(object));
    }
    return objects;
}

#pragma once

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

// The indexes a server database holds on its own tables (not on the engine's catalogue), by the
// engine's catalogue. The earlier version's database holds of them only its tables' primary keys:
// every other index is one of the index step's, or one made again under another name (MariaDB
// names an unnamed index on a column that has one already "customer_2"), which the earlier
// version never held either.
namespace EarlierVersionIndexes {

struct HeldIndex {
    QString table;
    QString name;
    bool primaryKey = false;

    bool operator==(const HeldIndex &) const = default;
    QString described() const { return table + u'.' + name; }
};

inline QList<HeldIndex> held(KxSQL &sql)
{
    const bool firebird = sql.GetConnectionType() == QStringLiteral("Firebird");
    const QString query =
        firebird ? QStringLiteral("SELECT TRIM(i.RDB$RELATION_NAME), TRIM(i.RDB$INDEX_NAME), "
                                  "CASE WHEN c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' THEN 1 ELSE 0 END "
                                  "FROM RDB$INDICES i LEFT JOIN RDB$RELATION_CONSTRAINTS c ON "
                                  "c.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0")
                 : QStringLiteral("SELECT DISTINCT table_name, index_name, "
                                  "CASE WHEN index_name = 'PRIMARY' THEN 1 ELSE 0 END "
                                  "FROM information_schema.statistics WHERE table_schema = DATABASE()");
    QList<HeldIndex> indexes;
    if (!sql.Query(query))
        return indexes;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        indexes.append({rows.field(0).asString().trimmed().toLower(), rows.field(1).asString().trimmed(),
                        rows.field(2).asInteger() == 1});
    std::sort(indexes.begin(), indexes.end(), [](const HeldIndex &one, const HeldIndex &other) {
        return one.described().compare(other.described(), Qt::CaseInsensitive) < 0;
    });
    return indexes;
}

inline QList<HeldIndex> primaryKeys(const QList<HeldIndex> &indexes)
{
    QList<HeldIndex> keys;
    std::copy_if(indexes.begin(), indexes.end(), std::back_inserter(keys),
                 [](const HeldIndex &index) { return index.primaryKey; });
    return keys;
}

// Drops every index but the primary keys; returns those it dropped.
inline QStringList dropAllButPrimaryKeys(KxSQL &sql)
{
    QStringList dropped;
    for (const HeldIndex &index : held(sql)) {
        if (index.primaryKey)
            continue;
        for (const QString &statement : sql.dialect().dropIndexStatements(index.name, index.table, false))
            sql.Execute(statement);
        dropped << index.described();
    }
    return dropped;
}

// What the indexes held differ in from the expected ones: "lacks ...; holds besides ...", empty
// where they are the same.
inline QString difference(const QList<HeldIndex> &expected, const QList<HeldIndex> &indexes)
{
    QStringList lacking;
    QStringList besides;
    for (const HeldIndex &index : expected) {
        if (!indexes.contains(index))
            lacking << index.described();
    }
    for (const HeldIndex &index : indexes) {
        if (!expected.contains(index))
            besides << index.described();
    }
    QStringList parts;
    if (!lacking.isEmpty())
        parts << QStringLiteral("lacks ") + lacking.join(QStringLiteral(", "));
    if (!besides.isEmpty())
        parts << QStringLiteral("holds besides ") + besides.join(QStringLiteral(", "));
    return parts.join(QStringLiteral("; "));
}

} // namespace EarlierVersionIndexes

#include "db/SearchIndexes.h"

#include "db/DBAdapter.h"
#include "db/IndexedColumns.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <utility>

namespace {

// Beyond the script's: the chart finds its rows' objects by name, loads the bookings of those
// objects that end on or after its first day and the payments of those bookings, and checks an
// object's period locks; the start-up's check of VAT rates finds the bookings of another rate
// than 19. The statistics find the longest stay in the index of stay lengths.
struct ExtraIndex {
    DBTable table;
    QStringList keys;
};

const std::array<ExtraIndex, 5> &extraIndexes()
{
    static const std::array<ExtraIndex, 5> indexes{{
        {DBTables::RO, {QStringLiteral("NAME")}},
        {DBTables::AS, {QStringLiteral("RENTOBJECT"), QStringLiteral("END_DATE")}},
        {DBTables::PA, {QStringLiteral("ASSIGNMENT_ID")}},
        {DBTables::NCA, {QStringLiteral("RENTOBJECT")}},
        {DBTables::AS, {QStringLiteral("NET")}},
    }};
    return indexes;
}

// Named after the table and its columns: "a_rentobject_end_date".
QStringList statements(const SqlDialect &dialect, const DBAdapter &dictionary)
{
    QStringList texts;
    const auto keep = [&texts](const QString &text) {
        if (!text.isEmpty())
            texts << text;
    };
    const auto add = [&](DBTable table, const QStringList &keys) {
        QStringList columns;
        for (const QString &key : keys)
            columns << dictionary.getFieldName(table, key);
        const QString name = dictionary.getTableName(table);
        keep(dialect.missingIndexStatement(name + u'_' + columns.join(u'_'), name, columns));
    };
    for (const IndexedColumn &index : IndexedColumns)
        add(index.table, {QString::fromLatin1(index.key)});
    for (const ExtraIndex &index : extraIndexes())
        add(index.table, index.keys);
    const QString bookings = dictionary.getTableName(DBTables::AS);
    keep(dialect.missingExpressionIndexStatement(bookings + QStringLiteral("_stay_length"), bookings,
                                                 SearchIndexes::stayLength(dictionary)));
    return texts;
}

} // namespace

namespace SearchIndexes {

QString stayLength(const DBAdapter &dictionary)
{
    return dictionary.getFieldName(DBTables::AS, QStringLiteral("END_DATE")) + QStringLiteral(" - ") +
           dictionary.getFieldName(DBTables::AS, QStringLiteral("START_DATE"));
}

void createMissing(KxSQL &connection, const DBAdapter &dictionary)
{
    const QStringList texts = statements(connection.dialect(), dictionary);
    // The session has traced a failure already; the program's handler would end the program.
    const KxSqlErrorEvent reported = std::exchange(connection.OnError, KxSqlErrorEvent());
    for (const QString &text : texts)
        connection.Execute(text);
    connection.OnError = reported;
}

} // namespace SearchIndexes

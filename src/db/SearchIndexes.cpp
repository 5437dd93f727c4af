#include "db/SearchIndexes.h"

#include "db/DBAdapter.h"
#include "db/IndexedColumns.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <QScopeGuard>
#include <utility>

namespace {

// Beyond the script's: the chart finds its rows' objects by name, loads the bookings of those
// objects around its days and the payments of those bookings, and checks an object's period
// locks; the payment list finds the payments of its bookings' invoices; the start-up's check of
// VAT rates finds the bookings of another rate than 19. The statistics find the longest stay in
// the index of stay lengths. The report form and the owner settlement offer the companies of the
// bookings and of the owner statements.
struct ExtraIndex {
    DBTable table;
    QStringList keys;
};

const std::array<ExtraIndex, 8> &extraIndexes()
{
    static const std::array<ExtraIndex, 8> indexes{{
        {DBTables::RO, {QStringLiteral("NAME")}},
        {DBTables::AS, {QStringLiteral("RENTOBJECT"), QStringLiteral("END_DATE")}},
        {DBTables::PA, {QStringLiteral("ASSIGNMENT_ID")}},
        {DBTables::PA, {QStringLiteral("INVOICE_ID")}},
        {DBTables::NCA, {QStringLiteral("RENTOBJECT")}},
        {DBTables::AS, {QStringLiteral("NET")}},
        {DBTables::AS, {QStringLiteral("COMPANY_ID")}},
        {DBTables::OI, {QStringLiteral("COMPANY_ID")}},
    }};
    return indexes;
}

// Named after the table and its columns: "a_rentobject_end_date".
QList<SearchIndexes::Index> all(const SqlDialect &dialect, const DBAdapter &dictionary)
{
    QList<SearchIndexes::Index> indexes;
    const auto keep = [&indexes](const QString &name, const QString &statement) {
        if (!statement.isEmpty())
            indexes << SearchIndexes::Index{name, statement};
    };
    const auto add = [&](DBTable table, const QStringList &keys) {
        QStringList columns;
        for (const QString &key : keys)
            columns << dictionary.getFieldName(table, key);
        const QString tableName = dictionary.getTableName(table);
        const QString name = tableName + u'_' + columns.join(u'_');
        keep(name, dialect.missingIndexStatement(name, tableName, columns));
    };
    for (const IndexedColumn &index : IndexedColumns)
        add(index.table, {QString::fromLatin1(index.key)});
    for (const ExtraIndex &index : extraIndexes())
        add(index.table, index.keys);
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString stayLengths = bookings + QStringLiteral("_stay_length");
    keep(stayLengths,
         dialect.missingExpressionIndexStatement(stayLengths, bookings, SearchIndexes::stayLength(dictionary)));
    return indexes;
}

// The names of the indexes the database holds; none where the engine cannot tell them.
QStringList presentNames(KxSQL &connection)
{
    const QString query = connection.dialect().indexNamesQuery();
    QStringList names;
    if (query.isEmpty() || !connection.Query(query))
        return names;
    KxDataSet &rows = connection.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString();
    return names;
}

} // namespace

namespace SearchIndexes {

QString stayLength(const DBAdapter &dictionary)
{
    return dictionary.getFieldName(DBTables::AS, QStringLiteral("END_DATE")) + QStringLiteral(" - ") +
           dictionary.getFieldName(DBTables::AS, QStringLiteral("START_DATE"));
}

QList<Index> missing(KxSQL &connection, const DBAdapter &dictionary)
{
    const QStringList present = presentNames(connection);
    QList<Index> indexes = all(connection.dialect(), dictionary);
    indexes.removeIf([&present](const Index &index) { return present.contains(index.name, Qt::CaseInsensitive); });
    return indexes;
}

void create(KxSQL &connection, const QList<Index> &indexes, const std::function<void(int, int)> &before)
{
    // The session has traced a failure already; the program's handler would end the program.
    const KxSqlErrorEvent reported = std::exchange(connection.OnError, KxSqlErrorEvent());
    const SqlDialect &dialect = connection.dialect();
    for (const QString &statement : dialect.indexBuildStatements())
        connection.Execute(statement);
    const auto endBuild = qScopeGuard([&] {
        for (const QString &statement : dialect.indexBuildEndStatements())
            connection.Execute(statement);
        connection.OnError = reported;
    });
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (before)
            before(static_cast<int>(i) + 1, static_cast<int>(indexes.size()));
        connection.Execute(indexes[i].statement);
    }
}

void createMissing(KxSQL &connection, const DBAdapter &dictionary)
{
    create(connection, missing(connection, dictionary));
}

} // namespace SearchIndexes

#include "db/SearchIndexes.h"

#include "db/DBAdapter.h"
#include "db/DBField.h"
#include "db/GuardRelease.h"
#include "db/IndexedColumns.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Beyond the script's: the chart finds its rows' objects by name, loads the bookings of those
// objects around its days and the payments of those bookings, and checks an object's period
// locks; the payment list finds the payments of its bookings' invoices; the start-up's check of
// VAT rates finds the bookings of another rate than 19, which alone the index holds where the
// engine keeps partial indexes: it is built from few rows, and written for few.
struct ExtraIndex {
    DBTable table;
    QStringList keys;
    QString (*onlyRows)(const DBAdapter &) = nullptr;
};

const std::array<ExtraIndex, 6> &extraIndexes()
{
    static const std::array<ExtraIndex, 6> indexes{{
        {DBTables::RO, {QStringLiteral("NAME")}},
        {DBTables::AS, {QStringLiteral("RENTOBJECT"), QStringLiteral("END_DATE")}},
        {DBTables::PA, {QStringLiteral("ASSIGNMENT_ID")}},
        {DBTables::PA, {QStringLiteral("INVOICE_ID")}},
        {DBTables::NCA, {QStringLiteral("RENTOBJECT")}},
        {DBTables::AS, {QStringLiteral("NET")}, &SearchIndexes::otherRateThan19},
    }};
    return indexes;
}

// The report form and the owner settlement offer the companies of the bookings and of the owner
// statements, walking the index of each from one company to the next.
constexpr std::array<DBTable, 2> CompanyTables{DBTables::AS, DBTables::OI};

const DBField &field(const DBAdapter &dictionary, DBTable table, const QString &key)
{
    return dictionary.getTableFields(table).at(key);
}

QString stayLengthIndex(const DBAdapter &dictionary)
{
    return dictionary.getTableName(DBTables::AS) + QStringLiteral("_stay_length");
}

QString stayLengthOf(const DBAdapter &dictionary, const QString &prefix)
{
    return prefix + dictionary.getFieldName(DBTables::AS, QStringLiteral("END_DATE")) + QStringLiteral(" - ") + prefix +
           dictionary.getFieldName(DBTables::AS, QStringLiteral("START_DATE"));
}

QString companyIndex(const DBAdapter &dictionary, DBTable table)
{
    return dictionary.getTableName(table) + u'_' + dictionary.getFieldName(table, QStringLiteral("COMPANY_ID"));
}

// An index on the value of an expression over a table's columns (unqualified): its name, the
// columns it depends on and a column of the value's type.
struct ExpressionIndex {
    DBTable table;
    QString name;
    QStringList columns;
    QString expression;
    const DBField *typeOf;
};

QList<ExpressionIndex> expressionIndexes(const DBAdapter &dictionary)
{
    const QString companyKey = QStringLiteral("COMPANY_ID");
    QList<ExpressionIndex> indexes;
    for (const DBTable table : CompanyTables) {
        const QString company = dictionary.getFieldName(table, companyKey);
        indexes << ExpressionIndex{
            table, companyIndex(dictionary, table), {company}, company, &field(dictionary, table, companyKey)};
    }
    indexes << ExpressionIndex{DBTables::AS,
                               stayLengthIndex(dictionary),
                               {dictionary.getFieldName(DBTables::AS, QStringLiteral("START_DATE")),
                                dictionary.getFieldName(DBTables::AS, QStringLiteral("END_DATE"))},
                               stayLengthOf(dictionary, {}),
                               &field(dictionary, DBTables::AS, QStringLiteral("END_DATE"))};
    return indexes;
}

// Named after the table and its columns: "a_rentobject_end_date". The schema script's own
// indexes are named and written as the script writes them, or so where the script writes none: a
// database another tool made may lack them.
QList<SearchIndexes::Index> all(const SqlDialect &dialect, const DBAdapter &dictionary)
{
    QList<SearchIndexes::Index> indexes;
    const auto keep = [&indexes](SearchIndexes::Index index) {
        if (!index.statements.isEmpty())
            indexes << std::move(index);
    };
    const auto add = [&](DBTable table, const QStringList &keys, const QString &onlyRows = QString()) {
        QStringList columns;
        QStringList keyParts;
        for (const QString &key : keys) {
            columns << dictionary.getFieldName(table, key);
            keyParts << dialect.indexKeyPart(field(dictionary, table, key));
        }
        const QString tableName = dictionary.getTableName(table);
        const QString name = tableName + u'_' + columns.join(u'_');
        const QString statement = onlyRows.isEmpty()
                                      ? dialect.missingIndexStatement(name, tableName, keyParts)
                                      : dialect.missingPartialIndexStatement(name, tableName, keyParts, onlyRows);
        keep({name, tableName, columns, false, statement.isEmpty() ? QStringList() : QStringList{statement}});
    };
    for (const IndexedColumn &index : IndexedColumns) {
        const QString key = QString::fromLatin1(index.key);
        const QString table = dictionary.getTableName(index.table);
        const QString column = dictionary.getFieldName(index.table, key);
        const QString scripted = dialect.indexStatement(table, column);
        if (scripted.isEmpty())
            add(index.table, {key});
        else
            // The servers name the script's index after its column.
            keep({column, table, {column}, false, {scripted}});
    }
    for (const ExtraIndex &index : extraIndexes())
        add(index.table, index.keys, index.onlyRows ? index.onlyRows(dictionary) : QString());
    for (const ExpressionIndex &index : expressionIndexes(dictionary)) {
        const QString table = dictionary.getTableName(index.table);
        keep({index.name, table, index.columns, true,
              dialect.missingExpressionIndexStatements(index.name, table, index.expression, index.columns,
                                                       *index.typeOf)});
    }
    return indexes;
}

// An index the database holds, by its name and its table as the catalogue spells them.
struct PresentIndex {
    QString name;
    QString table;
};

// The indexes the database holds; none where the engine cannot tell them.
QList<PresentIndex> presentIndexes(KxSQL &connection)
{
    const QString query = connection.dialect().indexNamesQuery();
    QList<PresentIndex> present;
    if (query.isEmpty() || !connection.Query(query))
        return present;
    KxDataSet &rows = connection.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        present << PresentIndex{rows.field(0).asString().trimmed(), rows.field(1).asString().trimmed()};
    return present;
}

bool isHeld(const QList<PresentIndex> &present, const SearchIndexes::Index &index)
{
    return std::any_of(present.begin(), present.end(), [&index](const PresentIndex &held) {
        return held.name.compare(index.name, Qt::CaseInsensitive) == 0 &&
               held.table.compare(index.table, Qt::CaseInsensitive) == 0;
    });
}

// Keeps the connection's failures from its error event while it lives: a failed index statement
// stays in the connection's trace, and the program's handler would end the program.
class QuietErrors {
public:
    explicit QuietErrors(KxSQL &connection)
        : m_connection(connection), m_reported(std::exchange(connection.OnError, KxSqlErrorEvent()))
    {
    }
    ~QuietErrors() { m_connection.OnError = m_reported; }
    QuietErrors(const QuietErrors &) = delete;
    QuietErrors &operator=(const QuietErrors &) = delete;

private:
    KxSQL &m_connection;
    KxSqlErrorEvent m_reported;
};

} // namespace

namespace SearchIndexes {

QString stayLength(const SqlDialect &dialect, const DBAdapter &dictionary)
{
    const QString bookings = dictionary.getTableName(DBTables::AS);
    return dialect.indexedExpression(bookings, stayLengthIndex(dictionary), stayLengthOf(dictionary, bookings + u'.'));
}

QString otherRateThan19(const DBAdapter &dictionary)
{
    const QString rate = dictionary.getFieldName(DBTables::AS, QStringLiteral("NET"));
    return QStringLiteral("%1 < 19 OR %1 > 19").arg(rate);
}

QString company(const SqlDialect &dialect, const DBAdapter &dictionary, DBTable table)
{
    return dialect.indexedExpression(dictionary.getTableName(table), companyIndex(dictionary, table),
                                     dictionary.getFieldName(table, QStringLiteral("COMPANY_ID")));
}

QString expressionColumns(const SqlDialect &dialect, const DBAdapter &dictionary, DBTable table)
{
    QString columns;
    for (const ExpressionIndex &index : expressionIndexes(dictionary)) {
        if (index.table == table)
            columns += dialect.expressionIndexColumn(index.name, index.expression, *index.typeOf);
    }
    return columns;
}

bool holdsIndexedValue(const DBAdapter &dictionary, DBTable table, const QString &column)
{
    const QList<ExpressionIndex> indexes = expressionIndexes(dictionary);
    return std::any_of(indexes.begin(), indexes.end(), [&](const ExpressionIndex &index) {
        return index.table == table && index.name.compare(column, Qt::CaseInsensitive) == 0;
    });
}

QList<Index> missing(KxSQL &connection, const DBAdapter &dictionary)
{
    const QList<PresentIndex> present = presentIndexes(connection);
    QList<Index> indexes = all(connection.dialect(), dictionary);
    indexes.removeIf([&present](const Index &index) { return isHeld(present, index); });
    return indexes;
}

void create(KxSQL &connection, const QList<Index> &indexes, const std::function<void(int, int)> &before)
{
    const QuietErrors quiet(connection);
    const SqlDialect &dialect = connection.dialect();
    for (const QString &statement : dialect.indexBuildStatements())
        connection.Execute(statement);
    const auto endBuild = qScopeGuard([&] {
        releaseInGuard(connection, QStringLiteral("Indexaufbau"), [&] {
            for (const QString &statement : dialect.indexBuildEndStatements())
                connection.Execute(statement);
        });
    });
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (before)
            before(static_cast<int>(i) + 1, static_cast<int>(indexes.size()));
        for (const QString &statement : indexes[i].statements)
            connection.Execute(statement);
    }
}

void createMissing(KxSQL &connection, const DBAdapter &dictionary)
{
    create(connection, missing(connection, dictionary));
}

void weighUnweighed(KxSQL &connection)
{
    const SqlDialect &dialect = connection.dialect();
    const QString query = dialect.unweighedIndexesQuery();
    if (query.isEmpty() || !connection.probe(query))
        return;
    QStringList names;
    KxDataSet &rows = connection.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString().trimmed();
    const QuietErrors quiet(connection);
    for (const QString &name : names)
        connection.Execute(dialect.weighIndexStatement(name));
}

QStringList releasing(KxSQL &connection, const DBAdapter &dictionary, const QString &table, const QString &column)
{
    const QList<PresentIndex> present = presentIndexes(connection);
    QStringList statements;
    for (const Index &index : all(connection.dialect(), dictionary)) {
        if (index.table.compare(table, Qt::CaseInsensitive) == 0 &&
            index.columns.contains(column, Qt::CaseInsensitive) && isHeld(present, index))
            statements << connection.dialect().dropIndexStatements(index.name, index.table, index.ofExpression);
    }
    return statements;
}

} // namespace SearchIndexes

#include "db/SearchIndexes.h"

#include "db/DBAdapter.h"
#include "db/DBField.h"
#include "db/GuardRelease.h"
#include "db/IndexedColumns.h"
#include "db/KxDataSet.h"
#include "db/KxSqlNoAnswer.h"
#include "db/Kxsql.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"

#include <QScopeGuard>
#include <QVariant>

#include <algorithm>
#include <array>
#include <optional>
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

// A column or an index by its table and its name, as the catalogue spells them.
struct CatalogueName {
    QString table;
    QString name;
};

bool contains(const QList<CatalogueName> &held, const QString &table, const QString &name)
{
    return std::any_of(held.begin(), held.end(), [&](const CatalogueName &entry) {
        return entry.name.compare(name, Qt::CaseInsensitive) == 0 &&
               entry.table.compare(table, Qt::CaseInsensitive) == 0;
    });
}

// The rows of a catalogue query, its first column the table, its second the name; none where the
// engine has no such query or refused it (the step then tries to make what it cannot see).
QList<CatalogueName> catalogue(KxSQL &connection, const QString &query, bool tableFirst)
{
    QList<CatalogueName> names;
    if (query.isEmpty() || !connection.probe(query))
        return names;
    KxDataSet &rows = connection.getDataSet();
    const int table = tableFirst ? 0 : 1;
    for (rows.first(); !rows.eof(); rows.next())
        names << CatalogueName{rows.field(table).asString().trimmed(), rows.field(1 - table).asString().trimmed()};
    return names;
}

// The indexes the database holds; none where the engine cannot tell them.
QList<CatalogueName> presentIndexes(KxSQL &connection)
{
    return catalogue(connection, connection.dialect().indexNamesQuery(), false);
}

// The columns that hold an indexed expression's value, kept set.
QList<CatalogueName> heldValues(KxSQL &connection)
{
    return catalogue(connection, connection.dialect().heldValueColumnsQuery(), true);
}

// The columns that key their table's own rows, by which the engine finds a row without an index.
QList<CatalogueName> rowKeys(KxSQL &connection)
{
    return catalogue(connection, connection.dialect().rowKeyColumnsQuery(), true);
}

// Named after the table and its columns: "a_rentobject_end_date". The schema script's own
// indexes are named and written as the script writes them, or so where the script writes none: a
// database another tool made may lack them; none on a column that keys its table's rows (rowKeys),
// whose index the engine would never read. An expression index's statements make what of it the
// held values lack.
QList<SearchIndexes::Index> all(const SqlDialect &dialect, const DBAdapter &dictionary,
                                const QList<CatalogueName> &present = {}, const QList<CatalogueName> &held = {},
                                const QList<CatalogueName> &rowKeys = {})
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
        if (contains(rowKeys, table, column))
            continue;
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
                                                       *index.typeOf, contains(held, table, index.name),
                                                       contains(present, table, index.name))});
    }
    return indexes;
}

bool isHeld(const QList<CatalogueName> &present, const SearchIndexes::Index &index)
{
    return contains(present, index.table, index.name);
}

// Whether statements read the expression index's value through an addition of the program's (a
// column holding it) rather than from the expression itself.
bool readsAddition(const SqlDialect &dialect, const QString &table, const ExpressionIndex &index)
{
    return dialect.indexedExpression(table, index.name, index.expression) != index.expression;
}

// Whole: the index is there and, where statements read the value from a column of its own, that
// column, kept set.
bool isWhole(const SqlDialect &dialect, const DBAdapter &dictionary, const ExpressionIndex &index,
             const QList<CatalogueName> &present, const QList<CatalogueName> &held)
{
    const QString table = dictionary.getTableName(index.table);
    return contains(present, table, index.name) &&
           (!readsAddition(dialect, table, index) || contains(held, table, index.name));
}

// The connection's property that keeps the names of the additions its reads may rely on.
constexpr const char *WholeAdditions = "brelvoWholeAdditions";

// The value of the expression index as a statement writes it: through its addition where the
// connection found that whole, else the expression itself (over the table's columns, named with it).
QString readValue(KxSQL &connection, const DBAdapter &dictionary, const ExpressionIndex &index, const QString &plain)
{
    const SqlDialect &dialect = connection.dialect();
    const QString table = dictionary.getTableName(index.table);
    const QString indexed = dialect.indexedExpression(table, index.name, plain);
    if (indexed == plain)
        return plain;
    if (!connection.property(WholeAdditions).isValid())
        SearchIndexes::readWholeAdditions(connection, dictionary);
    return connection.property(WholeAdditions).toStringList().contains(index.name.toLower()) ? indexed : plain;
}

const ExpressionIndex &expressionIndexNamed(const QList<ExpressionIndex> &indexes, const QString &name)
{
    return *std::find_if(indexes.begin(), indexes.end(),
                         [&name](const ExpressionIndex &index) { return index.name == name; });
}

// Runs one statement of the step: its refusal comes back instead of reaching the program's error
// event, however the connection reports it. A database that does not answer is no refusal and
// ends the step.
std::optional<QString> refusalOf(KxSQL &connection, const QString &statement)
{
    std::optional<QString> refusal;
    KxSqlErrorEvent reported =
        std::exchange(connection.OnError,
                      [&refusal](KxSQL *, const KxSqlError &error, const QString &) { refusal = error.message(); });
    const auto restore = qScopeGuard([&] { connection.OnError = std::move(reported); });
    try {
        if (!connection.Execute(statement) && !refusal)
            refusal = QStringLiteral("Die Datenbank hat die Anweisung nicht ausgeführt.");
    } catch (const KxSqlNoAnswer &) {
        throw;
    } catch (const KxSqlError &error) {
        refusal = error.message();
    }
    return refusal;
}

} // namespace

namespace SearchIndexes {

QString stayLength(KxSQL &connection, const DBAdapter &dictionary)
{
    const QString bookings = dictionary.getTableName(DBTables::AS);
    return readValue(connection, dictionary,
                     expressionIndexNamed(expressionIndexes(dictionary), stayLengthIndex(dictionary)),
                     stayLengthOf(dictionary, bookings + u'.'));
}

QString otherRateThan19(const DBAdapter &dictionary)
{
    const QString rate = dictionary.getFieldName(DBTables::AS, QStringLiteral("NET"));
    return QStringLiteral("%1 < 19 OR %1 > 19").arg(rate);
}

QString company(KxSQL &connection, const DBAdapter &dictionary, DBTable table)
{
    return readValue(connection, dictionary,
                     expressionIndexNamed(expressionIndexes(dictionary), companyIndex(dictionary, table)),
                     dictionary.getFieldName(table, QStringLiteral("COMPANY_ID")));
}

void readWholeAdditions(KxSQL &connection, const DBAdapter &dictionary)
{
    const SqlDialect &dialect = connection.dialect();
    const QList<CatalogueName> present = presentIndexes(connection);
    const QList<CatalogueName> held = heldValues(connection);
    QStringList whole;
    for (const ExpressionIndex &index : expressionIndexes(dictionary)) {
        if (isWhole(dialect, dictionary, index, present, held))
            whole << index.name.toLower();
    }
    connection.setProperty(WholeAdditions, whole);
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
    const SqlDialect &dialect = connection.dialect();
    const QList<CatalogueName> present = presentIndexes(connection);
    const QList<CatalogueName> held = heldValues(connection);
    QList<Index> indexes = all(dialect, dictionary, present, held, rowKeys(connection));
    const QList<ExpressionIndex> expressions = expressionIndexes(dictionary);
    indexes.removeIf([&](const Index &index) {
        if (!index.ofExpression)
            return isHeld(present, index);
        return isWhole(dialect, dictionary, expressionIndexNamed(expressions, index.name), present, held);
    });
    return indexes;
}

QList<Failure> create(KxSQL &connection, const QList<Index> &indexes, const std::function<void(int, int)> &before)
{
    // The next read asks the catalogue what it may rely on.
    connection.setProperty(WholeAdditions, QVariant());
    const ServerAnswerLimit::LongWork building;
    QList<Failure> failures;
    const SqlDialect &dialect = connection.dialect();
    const auto runAll = [&](const QStringList &statements, const QString &index, const QString &table) {
        for (const QString &statement : statements) {
            if (const std::optional<QString> reason = refusalOf(connection, statement)) {
                failures << Failure{index, table, statement, *reason};
                return;
            }
        }
    };
    runAll(dialect.indexBuildStatements(), QString(), QString());
    {
        // The session's own settings come back however the build ends.
        const auto endBuild = qScopeGuard([&] {
            releaseInGuard(connection, QStringLiteral("Indexaufbau"),
                           [&] { runAll(dialect.indexBuildEndStatements(), QString(), QString()); });
        });
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (before)
                before(static_cast<int>(i) + 1, static_cast<int>(indexes.size()));
            runAll(indexes[i].statements, indexes[i].name, indexes[i].table);
        }
    }
    return failures;
}

QList<Failure> createMissing(KxSQL &connection, const DBAdapter &dictionary)
{
    const QList<Failure> failures = create(connection, missing(connection, dictionary));
    readWholeAdditions(connection, dictionary);
    return failures;
}

QList<Failure> weighUnweighed(KxSQL &connection)
{
    const SqlDialect &dialect = connection.dialect();
    const QString query = dialect.unweighedIndexesQuery();
    QList<Failure> failures;
    if (query.isEmpty() || !connection.probe(query))
        return failures;
    QStringList names;
    KxDataSet &rows = connection.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString().trimmed();
    for (const QString &name : names) {
        const QString statement = dialect.weighIndexStatement(name);
        if (const std::optional<QString> reason = refusalOf(connection, statement))
            failures << Failure{name, QString(), statement, *reason};
    }
    return failures;
}

QStringList releasing(KxSQL &connection, const DBAdapter &dictionary, const QString &table, const QString &column)
{
    const QList<CatalogueName> present = presentIndexes(connection);
    QStringList statements;
    for (const Index &index : all(connection.dialect(), dictionary)) {
        if (index.table.compare(table, Qt::CaseInsensitive) == 0 &&
            index.columns.contains(column, Qt::CaseInsensitive) && isHeld(present, index))
            statements << connection.dialect().dropIndexStatements(index.name, index.table, index.ofExpression);
    }
    return statements;
}

} // namespace SearchIndexes

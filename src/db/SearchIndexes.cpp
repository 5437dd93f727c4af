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
// objects around its days and the payments of those bookings and of their invoices, and checks an
// object's period locks; the payment list finds the payments of its bookings' invoices too.
struct ExtraIndex {
    DBTable table;
    QStringList keys;
    SearchIndexes::ReadAtStart readAtStart = SearchIndexes::ReadAtStart::No;
};

const std::array<ExtraIndex, 5> &extraIndexes()
{
    using enum SearchIndexes::ReadAtStart;
    static const std::array<ExtraIndex, 5> indexes{{
        {DBTables::RO, {QStringLiteral("NAME")}, ByChart},
        {DBTables::AS, {QStringLiteral("RENTOBJECT"), QStringLiteral("END_DATE")}, ByChart},
        {DBTables::PA, {QStringLiteral("ASSIGNMENT_ID")}, ByChartsPayments},
        {DBTables::PA, {QStringLiteral("INVOICE_ID")}, ByChartsPayments},
        {DBTables::NCA, {QStringLiteral("RENTOBJECT")}},
    }};
    return indexes;
}

// Indexes of earlier versions that no read uses any more: the step drops them, so that no write
// keeps them up for nothing. The index of every booking's rate (of the other rates alone on
// SQLite) held the imported bookings before 2007 too.
const std::array<ExtraIndex, 1> &formerIndexes()
{
    static const std::array<ExtraIndex, 1> indexes{{
        {DBTables::AS, {QStringLiteral("NET")}},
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

QString importedInvoiceIndex(const DBAdapter &dictionary)
{
    return dictionary.getTableName(DBTables::AS) + QStringLiteral("_imported_invoice");
}

QString otherRateArrivalIndex(const DBAdapter &dictionary)
{
    return dictionary.getTableName(DBTables::AS) + QStringLiteral("_other_rate_arrival");
}

// Held the same bookings by their numbers, so that the check of rates read every one from 2007
// on, those of a period at another rate as well (a year's bookings at 16 % in 2020).
QString formerOtherRateIndex(const DBAdapter &dictionary)
{
    return dictionary.getTableName(DBTables::AS) + QStringLiteral("_other_rate_id");
}

QString bookingColumn(const DBAdapter &dictionary, const QString &prefix, const char *key)
{
    return prefix + dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
}

QString importedInvoiceOf(const DBAdapter &dictionary, const QString &prefix)
{
    const QString user = bookingColumn(dictionary, prefix, "USER");
    return QStringLiteral("CASE WHEN %1 LIKE '%OLDBOOKING%' OR %1 LIKE '%BRV97_BOOKING%' THEN %2 END")
        .arg(user, bookingColumn(dictionary, prefix, "INVOICE_ID"));
}

QString otherRateArrivalOf(const DBAdapter &dictionary, const QString &prefix)
{
    const QString arrival = bookingColumn(dictionary, prefix, "START_DATE");
    return QStringLiteral("CASE WHEN (%1 < 19 OR %1 > 19) AND %2 >= %3 THEN %2 END")
        .arg(bookingColumn(dictionary, prefix, "NET"), arrival, QString::number(SearchIndexes::NineteenPercentFrom));
}

// An index on the value of an expression over a table's columns (unqualified): its name, the
// columns it depends on and a column of the value's type. Of an expression NULL for most rows, the
// index holds the other rows alone where the engine keeps partial indexes (valuedOnly), and a
// statement reads it through a range of values, which leaves the NULLs out on every engine.
struct ExpressionIndex {
    DBTable table;
    QString name;
    QStringList columns;
    QString expression;
    const DBField *typeOf;
    bool valuedOnly = false;
    SearchIndexes::ReadAtStart readAtStart = SearchIndexes::ReadAtStart::No;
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
                               &field(dictionary, DBTables::AS, QStringLiteral("END_DATE")),
                               false,
                               SearchIndexes::ReadAtStart::ByChartOnceBuilt};
    // The start's checks of the bookings: the imported bookings' numbers, and the bookings from
    // 2007 on at another rate than 19.
    indexes << ExpressionIndex{DBTables::AS,
                               importedInvoiceIndex(dictionary),
                               {bookingColumn(dictionary, {}, "USER"), bookingColumn(dictionary, {}, "INVOICE_ID")},
                               importedInvoiceOf(dictionary, {}),
                               &field(dictionary, DBTables::AS, QStringLiteral("INVOICE_ID")),
                               true,
                               SearchIndexes::ReadAtStart::ByChecks};
    indexes << ExpressionIndex{DBTables::AS,
                               otherRateArrivalIndex(dictionary),
                               {bookingColumn(dictionary, {}, "NET"), bookingColumn(dictionary, {}, "START_DATE")},
                               otherRateArrivalOf(dictionary, {}),
                               &field(dictionary, DBTables::AS, QStringLiteral("START_DATE")),
                               true,
                               SearchIndexes::ReadAtStart::ByChecks};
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

// Whether statements read the expression index's value through an addition of the program's (a
// column holding it) rather than from the expression itself.
bool readsAddition(const SqlDialect &dialect, const QString &table, const ExpressionIndex &index)
{
    return dialect.indexedExpression(table, index.name, index.expression) != index.expression;
}

QStringList columnsOf(const DBAdapter &dictionary, DBTable table, const QStringList &keys)
{
    QStringList columns;
    for (const QString &key : keys)
        columns << dictionary.getFieldName(table, key);
    return columns;
}

QString nameOf(const DBAdapter &dictionary, DBTable table, const QStringList &keys)
{
    return dictionary.getTableName(table) + u'_' + columnsOf(dictionary, table, keys).join(u'_');
}

// Those of the tables that hold a row; nothing where the engine cannot tell them at once or
// refused to, so that every table counts as filled.
std::optional<QStringList> tablesHoldingRows(KxSQL &connection, const QStringList &tables)
{
    const QString query = tables.isEmpty() ? QString() : connection.dialect().tablesHoldingRowsQuery(tables);
    if (query.isEmpty() || !connection.probe(query))
        return std::nullopt;
    QStringList filled;
    KxDataSet &rows = connection.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        filled << rows.field(0).asString().trimmed();
    return filled;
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
    const auto add = [&](DBTable table, const QStringList &keys, SearchIndexes::ReadAtStart readAtStart) {
        QStringList keyParts;
        for (const QString &key : keys)
            keyParts << dialect.indexKeyPart(field(dictionary, table, key));
        const QString tableName = dictionary.getTableName(table);
        const QString name = nameOf(dictionary, table, keys);
        const QString statement = dialect.missingIndexStatement(name, tableName, keyParts);
        keep({name, tableName, columnsOf(dictionary, table, keys), false,
              statement.isEmpty() ? QStringList() : QStringList{statement}, readAtStart});
    };
    for (const IndexedColumn &index : IndexedColumns) {
        const QString key = QString::fromLatin1(index.key);
        const QString table = dictionary.getTableName(index.table);
        const QString column = dictionary.getFieldName(index.table, key);
        if (contains(rowKeys, table, column))
            continue;
        const SearchIndexes::ReadAtStart readAtStart =
            index.readByChartsPayments ? SearchIndexes::ReadAtStart::ByChartsPayments : SearchIndexes::ReadAtStart::No;
        const QString scripted = dialect.indexStatement(table, column);
        if (scripted.isEmpty())
            add(index.table, {key}, readAtStart);
        else
            // The servers name the script's index after its column.
            keep({column, table, {column}, false, {scripted}, readAtStart});
    }
    for (const ExtraIndex &index : extraIndexes())
        add(index.table, index.keys, index.readAtStart);
    for (const ExpressionIndex &index : expressionIndexes(dictionary)) {
        const QString table = dictionary.getTableName(index.table);
        keep({index.name, table, index.columns, true,
              index.valuedOnly && !readsAddition(dialect, table, index)
                  ? QStringList{dialect.missingPartialIndexStatement(index.name, table, {index.expression},
                                                                     index.expression + QStringLiteral(" IS NOT NULL"))}
                  : dialect.missingExpressionIndexStatements(
                        {index.name, table, index.expression, index.columns, index.typeOf,
                         dictionary.getFieldName(index.table, QStringLiteral("ID"))},
                        contains(held, table, index.name), contains(present, table, index.name)),
              index.readAtStart});
    }
    return indexes;
}

// The statements that drop the former indexes the database still holds, one index each, an
// expression index with the column that held its values where the engine keeps one.
QList<SearchIndexes::Index> formerHeld(const SqlDialect &dialect, const DBAdapter &dictionary,
                                       const QList<CatalogueName> &present)
{
    QList<SearchIndexes::Index> indexes;
    for (const ExtraIndex &index : formerIndexes()) {
        const QString table = dictionary.getTableName(index.table);
        const QString name = nameOf(dictionary, index.table, index.keys);
        if (contains(present, table, name))
            indexes << SearchIndexes::Index{name, table, columnsOf(dictionary, index.table, index.keys), false,
                                            dialect.dropIndexStatements(name, table, false)};
    }
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString formerRates = formerOtherRateIndex(dictionary);
    if (contains(present, bookings, formerRates))
        indexes << SearchIndexes::Index{
            formerRates, bookings,
            columnsOf(dictionary, DBTables::AS,
                      {QStringLiteral("NET"), QStringLiteral("START_DATE"), QStringLiteral("ID")}),
            true, dialect.dropIndexStatements(formerRates, bookings, true)};
    return indexes;
}

bool isHeld(const QList<CatalogueName> &present, const SearchIndexes::Index &index)
{
    return contains(present, index.table, index.name);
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

// Whether the connection found the addition of the expression index of that name whole.
bool isWholeFor(KxSQL &connection, const DBAdapter &dictionary, const QString &index)
{
    if (!connection.property(WholeAdditions).isValid())
        SearchIndexes::readWholeAdditions(connection, dictionary);
    return connection.property(WholeAdditions).toStringList().contains(index.toLower());
}

// The value of the table's expression index of that name as a statement writes it: through its
// addition where the connection found that whole, else the expression itself (over the table's
// columns, named with it).
QString readValue(KxSQL &connection, const DBAdapter &dictionary, DBTable table, const QString &index,
                  const QString &plain)
{
    const QString indexed = connection.dialect().indexedExpression(dictionary.getTableName(table), index, plain);
    if (indexed == plain)
        return plain;
    return isWholeFor(connection, dictionary, index) ? indexed : plain;
}

// Keeps with the connection which additions the catalogue's indexes and held values make whole.
void keepWholeAdditions(KxSQL &connection, const DBAdapter &dictionary, const QList<CatalogueName> &present,
                        const QList<CatalogueName> &held)
{
    QStringList whole;
    for (const ExpressionIndex &index : expressionIndexes(dictionary)) {
        if (isWhole(connection.dialect(), dictionary, index, present, held))
            whole << index.name.toLower();
    }
    connection.setProperty(WholeAdditions, whole);
}

const ExpressionIndex &expressionIndexNamed(const QList<ExpressionIndex> &indexes, const QString &name)
{
    return *std::find_if(indexes.begin(), indexes.end(),
                         [&name](const ExpressionIndex &index) { return index.name == name; });
}

// Runs one statement of the step: its refusal comes back instead of reaching the program's error
// event, however the connection reports it. A database that does not answer is no refusal and
// ends the step.
std::optional<KxSqlError> refusalOf(KxSQL &connection, const QString &statement)
{
    std::optional<KxSqlError> refusal;
    KxSqlErrorEvent reported =
        std::exchange(connection.OnError, [&refusal](KxSQL *, const KxSqlError &error, const QString &) {
            refusal.emplace(error.message(), error.kind());
        });
    const auto restore = qScopeGuard([&] { connection.OnError = std::move(reported); });
    try {
        if (!connection.Execute(statement) && !refusal)
            refusal.emplace(QStringLiteral("Die Datenbank hat die Anweisung nicht ausgeführt."));
    } catch (const KxSqlNoAnswer &outage) {
        // Another workstation's hold, and a right the user lacks, end this index alone; an outage
        // ends the build.
        if (outage.kind() != SqlFailureKind::Busy && outage.kind() != SqlFailureKind::NoRights)
            throw;
        refusal.emplace(outage.message(), outage.kind());
    } catch (const KxSqlError &error) {
        refusal.emplace(error.message(), error.kind());
    }
    return refusal;
}

} // namespace

namespace SearchIndexes {

QString stayLength(KxSQL &connection, const DBAdapter &dictionary)
{
    return readValue(connection, dictionary, DBTables::AS, stayLengthIndex(dictionary),
                     stayLengthOf(dictionary, dictionary.getTableName(DBTables::AS) + u'.'));
}

bool readsStayLengthsByIndex(KxSQL &connection, const DBAdapter &dictionary)
{
    return isWholeFor(connection, dictionary, stayLengthIndex(dictionary));
}

QString importedInvoice(KxSQL &connection, const DBAdapter &dictionary)
{
    return readValue(connection, dictionary, DBTables::AS, importedInvoiceIndex(dictionary),
                     importedInvoiceOf(dictionary, dictionary.getTableName(DBTables::AS) + u'.'));
}

QString otherRateArrival(KxSQL &connection, const DBAdapter &dictionary)
{
    return readValue(connection, dictionary, DBTables::AS, otherRateArrivalIndex(dictionary),
                     otherRateArrivalOf(dictionary, dictionary.getTableName(DBTables::AS) + u'.'));
}

QString company(KxSQL &connection, const DBAdapter &dictionary, DBTable table)
{
    return readValue(connection, dictionary, table, companyIndex(dictionary, table),
                     dictionary.getFieldName(table, QStringLiteral("COMPANY_ID")));
}

void readWholeAdditions(KxSQL &connection, const DBAdapter &dictionary)
{
    keepWholeAdditions(connection, dictionary, presentIndexes(connection), heldValues(connection));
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
    // A database whose step has not run since the upgrade still holds the former column.
    if (table == DBTables::AS && formerOtherRateIndex(dictionary).compare(column, Qt::CaseInsensitive) == 0)
        return true;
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
    keepWholeAdditions(connection, dictionary, present, held);
    QList<Index> indexes = all(dialect, dictionary, present, held, rowKeys(connection));
    const QList<ExpressionIndex> expressions = expressionIndexes(dictionary);
    indexes.removeIf([&](const Index &index) {
        if (!index.ofExpression)
            return isHeld(present, index);
        return isWhole(dialect, dictionary, expressionIndexNamed(expressions, index.name), present, held);
    });
    return indexes + formerHeld(dialect, dictionary, present);
}

QList<Index> inStartOrder(QList<Index> indexes)
{
    std::stable_sort(indexes.begin(), indexes.end(),
                     [](const Index &one, const Index &other) { return one.readAtStart < other.readAtStart; });
    return indexes;
}

qsizetype readUpTo(const QList<Index> &inStartOrder, ReadAtStart group)
{
    return std::count_if(inStartOrder.begin(), inStartOrder.end(),
                         [group](const Index &index) { return index.readAtStart <= group; });
}

namespace {
bool names(const Index &index, const QString &name, const QString &table)
{
    return index.name.compare(name, Qt::CaseInsensitive) == 0 && index.table.compare(table, Qt::CaseInsensitive) == 0;
}

// The indexes the step makes and the former ones it drops.
bool isTheSteps(const SqlDialect &dialect, const DBAdapter &dictionary, const QString &name, const QString &table)
{
    const QList<Index> made = all(dialect, dictionary);
    if (std::any_of(made.begin(), made.end(), [&](const Index &index) { return names(index, name, table); }))
        return true;
    if (table.compare(dictionary.getTableName(DBTables::AS), Qt::CaseInsensitive) == 0 &&
        name.compare(formerOtherRateIndex(dictionary), Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(formerIndexes().begin(), formerIndexes().end(), [&](const ExtraIndex &former) {
        return name.compare(nameOf(dictionary, former.table, former.keys), Qt::CaseInsensitive) == 0 &&
               table.compare(dictionary.getTableName(former.table), Qt::CaseInsensitive) == 0;
    });
}

// Whether another workstation that started after the upgrade at the same time made the index (or
// dropped the former one) meanwhile: its statement was then refused, but nothing is lacking.
bool madeMeanwhile(KxSQL &connection, const QString &name, const QString &table)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    if (!isTheSteps(connection.dialect(), dictionary, name, table))
        return false;
    const QList<Index> lacking = missing(connection, dictionary);
    // The look kept the connection's whole additions; the next read asks the catalogue again.
    connection.setProperty(WholeAdditions, QVariant());
    return std::none_of(lacking.begin(), lacking.end(), [&](const Index &index) { return names(index, name, table); });
}
} // namespace

QList<Failure> create(KxSQL &connection, const QList<Index> &indexes, const std::function<void(int, int)> &before)
{
    // The next read asks the catalogue what it may rely on.
    connection.setProperty(WholeAdditions, QVariant());
    const ServerAnswerLimit::LongWork building;
    QList<Failure> failures;
    const SqlDialect &dialect = connection.dialect();
    const auto runAll = [&](const QStringList &statements, const QString &index, const QString &table) {
        for (const QString &statement : statements) {
            if (const std::optional<KxSqlError> refusal = refusalOf(connection, statement)) {
                if (!index.isEmpty() && madeMeanwhile(connection, index, table))
                    return;
                failures << Failure{index, table, statement, refusal->message(), refusal->kind()};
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
    const QList<CatalogueName> unweighed = catalogue(connection, dialect.unweighedIndexesQuery(), false);
    QStringList tables;
    for (const CatalogueName &index : unweighed)
        tables << index.table;
    tables.removeDuplicates();
    // An index of a table that is still empty would be weighed empty again, at every start.
    const std::optional<QStringList> filled = tablesHoldingRows(connection, tables);
    QList<Failure> failures;
    for (const CatalogueName &index : unweighed) {
        if (filled && !filled->contains(index.table, Qt::CaseInsensitive))
            continue;
        const QString statement = dialect.weighIndexStatement(index.name);
        if (const std::optional<KxSqlError> refusal = refusalOf(connection, statement))
            failures << Failure{index.name, QString(), statement, refusal->message(), refusal->kind()};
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

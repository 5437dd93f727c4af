// The schema operations of the data dictionary: CREATE TABLE and index statements per dialect,
// creation on a connection, the script file and the table optimisation.
#include "db/DBAdapter.h"

#include "db/DBAdapterError.h"
#include "db/IndexedColumns.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"

#include <QSaveFile>
#include <array>

namespace {

// Tables are created, and optimised, in this order.
constexpr std::array<DBTable, DBTables::Count> creationOrder = {
    DBTables::AS,    DBTables::AI,  DBTables::OI,  DBTables::ASR, DBTables::CU, DBTables::OW, DBTables::RO,
    DBTables::SA,    DBTables::SV,  DBTables::PC,  DBTables::PCD, DBTables::EN, DBTables::DC, DBTables::GL,
    DBTables::EVENT, DBTables::TG,  DBTables::TS,  DBTables::SG,  DBTables::RE, DBTables::NC, DBTables::NCI,
    DBTables::NCA,   DBTables::NCE, DBTables::NCS, DBTables::PA,
};

// One line per line of the script, each ended by CR LF (the script ends with a line feed).
void saveScript(const QString &fileName, const QString &script)
{
    QString text = script;
    text.replace(u'\n', QStringLiteral("\r\n"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw DBAdapterError(
            QStringLiteral("Datei %1 kann nicht erstellt werden: %2").arg(fileName, file.errorString()));
}

} // namespace

QString DBAdapter::getVarcharSize(SqlType type)
{
    switch (type) {
    case SqlType::Text1:
        return QStringLiteral("1");
    case SqlType::Text30:
        return QStringLiteral("30");
    case SqlType::Text255:
        return QStringLiteral("255");
    case SqlType::Text1024:
        return QStringLiteral("1024");
    case SqlType::Text4096:
        return QStringLiteral("4096");
    default:
        return {};
    }
}

QString DBAdapter::primaryKeyColumn(DBTable table) const
{
    const DBField *id = findField(table, QStringLiteral("ID"));
    return id && id->declaresPrimaryKey() ? id->column : QString();
}

QString DBAdapter::getCreateTableScript(DBTable table, const SqlDialect &dialect) const
{
    QString columns;
    for (const auto &[key, field] : getTableFields(table)) {
        if (field.column.isEmpty())
            continue;
        if (!columns.isEmpty())
            columns += u',';
        columns += field.column + dialect.columnType(field);
    }
    columns += SearchIndexes::expressionColumns(dialect, *this, table);
    return QStringLiteral("CREATE TABLE ") + getTableName(table) + QStringLiteral(" (") + columns +
           dialect.tableEnd(primaryKeyColumn(table));
}

QString DBAdapter::getIndexScript(KxSQL *connection, const SqlDialect &dialect) const
{
    QString script;
    for (const IndexedColumn &index : IndexedColumns) {
        const QString statement =
            dialect.indexStatement(getTableName(index.table), getFieldName(index.table, index.key));
        if (statement.isEmpty())
            continue;
        if (connection)
            connection->Execute(statement);
        script += statement;
    }
    return script;
}

QString DBAdapter::getSchemaScript(const SqlDialect &dialect) const
{
    QString script;
    for (DBTable table : creationOrder)
        script += getCreateTableScript(table, dialect);
    return script + getIndexScript(nullptr, dialect);
}

QString DBAdapter::createTables(KxSQL *connection, const QString &fileName, const SqlDialect &dialect) const
{
    if (connection) {
        for (DBTable table : creationOrder)
            connection->Execute(getCreateTableScript(table, dialect));
        getIndexScript(connection, dialect);
        // SQLite's script writes no index; its searches get theirs all the same. What the database
        // refuses here, the start's index step tries again and tells.
        SearchIndexes::createMissing(*connection, *this);
    }
    if (fileName.isEmpty())
        return {};
    const QString script = getSchemaScript(dialect);
    saveScript(fileName, script);
    return script;
}

void DBAdapter::optimizeTables(KxSQL *connection) const
{
    if (!connection)
        return;
    for (DBTable table : creationOrder)
        connection->Execute(QStringLiteral("OPTIMIZE TABLE ") + getTableName(table) + u';');
}

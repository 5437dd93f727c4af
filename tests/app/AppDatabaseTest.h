#pragma once

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <memory>
#include <utility>

// A fresh database of one engine with the tables the global services read, the main connection
// of the program on it (escaping on, as the main window has it) and a services object that
// cloned it. Every statement the services object runs is recorded.
class AppDatabaseTest : public EngineTest {
public:
    using Columns = QList<std::pair<QString, QString>>; // column key and value; "N:" before a number

protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        connection = std::make_unique<KxsqlTestConnection>(*db);
        mainSql = connection->connect();
        ASSERT_TRUE(mainSql);
        mainSql->setUseAddSlashes(true);
        mainErrors.attachTo(*mainSql);
        for (DBTable table : {DBTables::GL, DBTables::CU, DBTables::OW, DBTables::RO, DBTables::DC})
            createTable(table);
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        recordStatementsOf(globals->connection());
    }

    void TearDown() override
    {
        globals.reset();
        mainSql.reset();
        connection.reset();
        EngineTest::TearDown();
    }

    void createTable(DBTable table)
    {
        const QString script = DBAdapter::getInstance().getCreateTableScript(table, mainSql->dialect());
        ASSERT_TRUE(mainSql->Execute(script.trimmed())) << mainErrors.tags().join(", ").toStdString();
    }

    // Inserts a row through the main connection; columns are named by their keys.
    void insertRow(DBTable table, const Columns &columns)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QStringList keys;
        QStringList values;
        for (const auto &[key, value] : columns) {
            const bool numeric = key.startsWith(QStringLiteral("N:"));
            keys << (numeric ? QStringLiteral("N:") : QString()) +
                        dictionary.getFieldName(table, key.mid(numeric ? 2 : 0));
            values << value;
        }
        ASSERT_TRUE(mainSql->Insert(dictionary.getTableName(table), keys, values, QString()))
            << mainErrors.tags().join(", ").toStdString();
    }

    void recordStatementsOf(KxSQL &sql)
    {
        sql.OnSelectComplete = [this](KxSQL *, const QString &text) {
            statements << QStringLiteral("select: ") + text;
        };
        sql.OnInsertComplete = [this](KxSQL *, const QString &text) {
            statements << QStringLiteral("insert: ") + text;
        };
        sql.OnUpdateComplete = [this](KxSQL *, const QString &text) {
            statements << QStringLiteral("update: ") + text;
        };
    }

    // The kinds of the statements recorded since the last call ("select", "insert" …).
    QStringList takeStatementKinds()
    {
        QStringList kinds;
        for (const QString &statement : std::as_const(statements))
            kinds << statement.section(u':', 0, 0);
        statements.clear();
        return kinds;
    }

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> mainSql;
    ErrorRecorder mainErrors;
    std::unique_ptr<TAppGlobals> globals;
    QStringList statements;
};

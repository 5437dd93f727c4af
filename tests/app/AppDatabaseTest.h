#pragma once

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "support/MainConnectionTest.h"

#include <memory>
#include <utility>

// A fresh database of one engine with the tables the global services read, the main connection
// of the program on it (escaping on, as the main window has it) and a services object that
// cloned it. Every statement the services object runs is recorded.
class AppDatabaseTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::GL, DBTables::CU, DBTables::OW, DBTables::RO, DBTables::DC})
            createTable(table);
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        recordStatementsOf(globals->connection());
    }

    void TearDown() override
    {
        globals.reset();
        MainConnectionTest::TearDown();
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

    std::unique_ptr<TAppGlobals> globals;
    QStringList statements;
};

#pragma once

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <memory>
#include <utility>

// A fresh database of one engine with the program's main connection on it (escaping on, as the
// main window has it) and every error it reports recorded; tables come from the data dictionary
// and rows are written by column key.
class MainConnectionTest : public EngineTest {
public:
    using Columns = QList<std::pair<QString, QString>>; // column key and value; "N:" before a number

protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        connection = std::make_unique<KxsqlTestConnection>(*db);
        mainSql = connect(mainErrors);
        ASSERT_TRUE(mainSql);
    }

    void TearDown() override
    {
        mainSql.reset();
        connection.reset();
        EngineTest::TearDown();
    }

    // A further connection configured as the main one, reporting to the recorder.
    std::unique_ptr<KxSQL> connect(ErrorRecorder &errors) const
    {
        std::unique_ptr<KxSQL> sql = connection->connect();
        if (sql) {
            sql->setUseAddSlashes(true);
            errors.attachTo(*sql);
        }
        return sql;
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

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> mainSql;
    ErrorRecorder mainErrors;
};

#pragma once

#include "db/Kxsql.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <memory>

// A component connected to the engine's fresh test database through the shipped connection
// files, with every error it reports recorded.
class KxsqlEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        connection = std::make_unique<KxsqlTestConnection>(*db);
        sql = connection->connect();
        ASSERT_TRUE(sql);
        errors.attachTo(*sql);
    }

    void TearDown() override
    {
        // Components detach before the database is dropped.
        sql.reset();
        connection.reset();
        EngineTest::TearDown();
    }

    // MariaDB tables are InnoDB, as the schema makes them.
    void createTable(const QString &definition)
    {
        const QString engine = db->engine() == TestDatabase::MySQL ? QStringLiteral(" ENGINE=InnoDB") : QString();
        ASSERT_TRUE(sql->Execute(definition + engine)) << errors.tags().join(", ").toStdString();
    }

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
};

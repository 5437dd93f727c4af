#pragma once

#include "db/Kxsql.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <memory>

// A component connected to the engine's fresh test database through the shipped connection
// files, with every error it reports recorded.
class KxsqlEngineTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a CREATE TABLE statement through the component; MariaDB tables are InnoDB, as the
    // schema makes them.
    void createTable(const QString &definition);
    // The table cu of guests (ID, NAME) with the guests "Gast 1" … "Gast <guests>".
    void createGuestTable(int guests = 0);

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
};

#pragma once

#include "db/ServerAnswerLimit.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <gtest/gtest.h>

// Short, so that a test outlasts several answer limits within seconds.
constexpr std::chrono::seconds ShortAnswerLimit{2};

// The fixture on the database servers alone, whose connections wait the short answer limit: for
// tests in which the server ends one of the workstation's connections.
template <class Fixture>
class ConnectionEndedByServerTest : public Fixture {
protected:
    void SetUp() override
    {
        // Before the fixture's connections are opened, which take the limit at their connect.
        ServerAnswerLimit::set(ShortAnswerLimit);
        {
            // Making the tables may outlast the short limit on a busy server; only the test's own
            // statements are to meet it.
            const ServerAnswerLimit::LongWork settingUp;
            Fixture::SetUp();
        }
        if (this->IsSkipped() || this->HasFailure())
            return;
        if (this->db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "an SQLite file has no connection a server could end";
    }

    void TearDown() override
    {
        Fixture::TearDown();
        ServerAnswerLimit::set(ServerAnswerLimit::Standard);
    }
};

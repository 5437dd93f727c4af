#pragma once

#include "support/RestartableServer.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

// A suite whose cases share a MariaDB server of their own, started once with the options an
// administrator may set (Options::list()): starting a server takes seconds. Each case gets a
// fresh database of it in `db`; while the case runs, BRELVO_TEST_MYSQL names that server.
template <typename Options> class OwnMariaDbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = &suiteServer(TestDatabase::MySQL, Options::list()); }
    static void TearDownTestSuite()
    {
        server = nullptr;
        endSuiteServers();
    }

    void SetUp() override
    {
        if (!server->unavailableReason().isEmpty()) {
            const std::string reason = server->unavailableReason().toStdString();
            if (qEnvironmentVariable("BRELVO_REQUIRE_ENGINES") == u"1")
                FAIL() << reason;
            GTEST_SKIP() << reason;
        }
        if (qEnvironmentVariableIsSet(server->addressVariable().constData()))
            m_before = qgetenv(server->addressVariable().constData());
        qputenv(server->addressVariable().constData(), server->address().toUtf8());
        db = std::make_unique<TestDatabase>(TestDatabase::MySQL);
        ASSERT_TRUE(db->unavailableReason().isEmpty()) << db->unavailableReason().toStdString();
    }

    void TearDown() override
    {
        db.reset();
        if (!server->unavailableReason().isEmpty())
            return;
        if (m_before)
            qputenv(server->addressVariable().constData(), *m_before);
        else
            qunsetenv(server->addressVariable().constData());
    }

    static inline RestartableServer *server = nullptr;
    std::unique_ptr<TestDatabase> db;

private:
    std::optional<QByteArray> m_before;
};

#pragma once

#include "platform/Clock.h"
#include "support/MainConnectionTest.h"
#include "support/RacingWorkstation.h"

#include <memory>

// A clock whose real seconds run a minute on at every look, so that waiting for a held named lock
// gives up at once.
class RushingClock final : public Clock {
public:
    int64_t civilSeconds() const override { return utcSeconds(); }
    int64_t utcSeconds() const override { return m_now += 60; }
    int64_t monotonicMs() const override { return m_now * 1000; }

private:
    mutable int64_t m_now = 1'750'000'000;
};

// A fresh database with the bookings, the master and the coordination tables, and rental object 7
// "Haus am See".
class ClaimTest : public MainConnectionTest {
protected:
    static constexpr int64_t Day = 86400;
    static constexpr int RentObject = 7;

    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table :
             {DBTables::AS, DBTables::RO, DBTables::NC, DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        insertRow(DBTables::RO, {{"N:ID", QString::number(RentObject)}, {"NAME", "Haus am See"}});
    }
};

// The workstation's session while the program builds its indexes beside the window: another
// workstation's time server, ticking meanwhile, never takes it for dead and never frees its locks.
#include "main/IndexStepBeside.h"
#include "main/ProgramWindowOnEngine.h"

#include "db/DBAdapter.h"
#include "db/KxSqlNoAnswer.h"
#include "db/Kxsql.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SqlDialect.h"
#include "db/SqliteIndexBuildBeside.h"
#include "net/NetControl.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QTest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A large agency's first start after an upgrade, made by seams on a small database: seven indexes
// none of which the chart waits for, each taking seconds. On SQLite each holds the file while it
// is built, the other workstations writing between two; on a server the build waits before each.
class SessionThroughIndexBuild : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        ProgramWindowOnEngine::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        KxSQL &sql = mainForm().SQL();
        for (const auto &[index, ofExpression] : Dropped) {
            const QString table = index.section(u'_', 0, 0);
            for (const QString &statement : sql.dialect().dropIndexStatements(index, table, ofExpression))
                ASSERT_TRUE(sql.Execute(statement)) << statement.toStdString();
        }
        // No time server but the other workstation's.
        ASSERT_TRUE(sql.Execute("DELETE FROM " + DBAdapter::getInstance().getTableName(DBTables::NC)));
        IndexStepBeside::setLargeFrom(0);
        ServerIndexBuildBeside::setPauseBeforeEach(1500ms);
        SqliteIndexBuildBeside::setPauseBeforeEach(1000ms);
        SqliteIndexBuildBeside::setHoldBeforeCommit(1500ms);
    }

    void TearDown() override
    {
        harness.reset();
        ServerIndexBuildBeside::setPauseBeforeEach(0ms);
        SqliteIndexBuildBeside::setPauseBeforeEach(0ms);
        SqliteIndexBuildBeside::setHoldBeforeCommit(0ms);
        IndexStepBeside::setLargeFrom(IndexStepBeside::DefaultLargeFrom);
        ProgramWindowOnEngine::TearDown();
    }

    bool building() const { return mainForm().findChild<QLabel *>(QStringLiteral("IndexBuildProgress")) != nullptr; }

    // A step of the other workstation, as its own keep-alive takes it: one held past its wait by the
    // build goes at its next turn.
    static bool otherStep(const std::function<void()> &step)
    {
        try {
            step();
            return true;
        } catch (const KxSqlNoAnswer &) {
            return false;
        }
    }

    // Each index and whether it holds an expression's value in a column of its own.
    const QList<std::pair<QString, bool>> Dropped{
        {"a_stay_length", true}, {"a_other_rate_arrival", true}, {"a_imported_invoice", true}, {"a_company_id", true},
        {"oi_company_id", true}, {"pa_assignment_id", false},    {"pa_invoice_id", false}};
    // Seconds both workstations' clocks move at each of the other's ticks: its session's refresh
    // is due at each, its watchdog at every second.
    static constexpr int64_t TickSeconds = 16;
    static constexpr int64_t Arrival = 1781049600;
    static constexpr int64_t Departure = Arrival + 7 * 86400;
    static constexpr int RentObject = 7;
};

// The other workstation's time server ticks every sixteen seconds of both workstations' clocks
// through the build, its watchdog taking an unrefreshed session for dead at its second run: the
// starting workstation's session is there at every tick, the period its open booking holds stays
// locked to it, and the other workstation cannot book that period, during the build and after it.
TEST_P(SessionThroughIndexBuild, AnotherWorkstationsTimeServerKeepsTheSessionAndItsLockThroughTheBuild)
{
    ManualClock otherClock;
    otherClock.setUtcSeconds(harness->clock.utcSeconds());
    const QString otherSession = QStringLiteral("00000000000000000000000000000002");
    NetControl other(
        mainForm().SQL().clone(), otherClock, [](int) {}, SessionIdentity{otherSession, QStringLiteral("PC2/berta")});
    ASSERT_TRUE(otherStep([&] { other.tick(); }));
    ASSERT_EQ(other.getTimeServerId(), otherSession);

    harness->start();
    ASSERT_TRUE(harness->showStarted());
    ASSERT_TRUE(building()) << "the build ended before the chart was there";
    // The notices of the test database's missing basic data.
    harness->dialogs.clear();
    const QString session = harness->sessionId;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !other.getSessionName(session).isEmpty(); }, 10000))
        << "the session was not written";
    // As the chart does for the booking dialog it opens.
    ASSERT_TRUE(mainForm().net().lockPeriod(Arrival, Departure, RentObject));

    int ticks = 0;
    for (; building(); ++ticks) {
        harness->clock.advanceSeconds(TickSeconds);
        otherClock.setUtcSeconds(otherClock.utcSeconds() + TickSeconds);
        QTest::qWait(1100);
        otherStep([&] { other.tick(); });
        EXPECT_EQ(other.getSessionName(session), harness->sessionName) << "at tick " << ticks;
        EXPECT_EQ(other.getPeriodLockHolder(Arrival, Departure, RentObject), session) << "at tick " << ticks;
        bool booked = false;
        otherStep([&] { booked = other.lockPeriod(Arrival + 86400, Departure, RentObject); });
        EXPECT_FALSE(booked) << "at tick " << ticks;
    }
    // The build lasted long enough for the time server's watchdog to take an unrefreshed session
    // for dead and free its locks.
    EXPECT_GE(ticks * TickSeconds, 60);

    for (int tick = 0; tick < 4; ++tick) {
        harness->clock.advanceSeconds(TickSeconds);
        otherClock.setUtcSeconds(otherClock.utcSeconds() + TickSeconds);
        QTest::qWait(1100);
        ASSERT_TRUE(otherStep([&] { other.tick(); }));
    }
    EXPECT_EQ(other.getSessionName(session), harness->sessionName);
    EXPECT_EQ(other.getPeriodLockHolder(Arrival, Departure, RentObject), session);
    EXPECT_FALSE(other.lockPeriod(Arrival + 86400, Departure, RentObject));
    EXPECT_TRUE(mainForm().net().unlockPeriod(Arrival, Departure, RentObject));
    EXPECT_EQ(harness->shownDialogs(), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SessionThroughIndexBuild);

} // namespace

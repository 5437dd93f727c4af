// The workstation's session while the window's thread is held by its own long work (a widening at
// the start, a maintenance run, a long list): another workstation's time server, ticking meanwhile,
// never takes it for dead and never frees its locks.
#include "main/ProgramWindowOnEngine.h"

#include "db/DBAdapter.h"
#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QTest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// What the other workstation found at one of its ticks.
struct Seen {
    QString sessionName;
    QString periodHolder;
    bool booked = false;
};

class SessionWhileTheWindowWorks : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        ProgramWindowOnEngine::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // No time server but the other workstation's.
        ASSERT_TRUE(mainForm().SQL().Execute("DELETE FROM " + table(DBTables::NC)));
    }

    static QString table(DBTable table) { return DBAdapter::getInstance().getTableName(table); }
    static QString column(DBTable table, const char *key)
    {
        return DBAdapter::getInstance().getFieldName(table, QLatin1String(key));
    }

    // The session's row as it stands, through the connection given: present, and unstamped by a time
    // server since its last refresh.
    bool sessionRow(KxSQL &sql, bool unstamped) const
    {
        const QString condition =
            QStringLiteral("WHERE %1 = %2").arg(column(DBTables::NCS, "ID"), sql.quotedValue(harness->sessionId));
        if (!sql.Select(table(DBTables::NCS), column(DBTables::NCS, "WATCHDOG_HASH"), condition) ||
            !sql.isDataAvailable())
            return false;
        return !unstamped || sql.getDataSet().field(0).asString().isEmpty();
    }

    // The other workstation's steps, each as its keep-alive takes it: one the database did not
    // answer goes at its next turn.
    static void otherStep(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const KxSqlError &) {
        }
    }

    // The other workstation's time server ticks in a thread of its own, its clock moving on at each
    // tick, while the calling thread, the window's, is held until it is done. After each tick it
    // gives the starting workstation's session the moments a refresh takes before its next tick.
    QList<Seen> otherWorkstationTicksWhileHeld(const KxSQL &windowsSql, ManualClock &otherClock)
    {
        QList<Seen> seen;
        std::unique_ptr<KxSQL> otherSql = windowsSql.clone();
        std::unique_ptr<KxSQL> probeSql = windowsSql.clone();
        for (KxSQL *sql : {otherSql.get(), probeSql.get()})
            sql->OnError = [](KxSQL *, const KxSqlError &, const QString &) {};
        std::thread otherWorkstation([&] {
            NetControl other(
                std::move(otherSql), otherClock, [](int) {},
                SessionIdentity{OtherSession, QStringLiteral("PC2/berta")});
            for (int tick = 0; tick < Ticks; ++tick) {
                otherClock.setUtcSeconds(otherClock.utcSeconds() + TickSeconds);
                otherStep([&] { other.tick(); });
                Seen now;
                otherStep([&] {
                    now.sessionName = other.getSessionName(harness->sessionId);
                    now.periodHolder = other.getPeriodLockHolder(Arrival, Departure, RentObject);
                    now.booked = other.lockPeriod(Arrival + 86400, Departure, RentObject);
                });
                seen << now;
                const auto until = std::chrono::steady_clock::now() + 10s;
                while (std::chrono::steady_clock::now() < until && !sessionRow(*probeSql, true))
                    std::this_thread::sleep_for(50ms);
            }
            probeSql.reset();
        });
        // As a long statement of the window's own work holds it: no event, no timer.
        otherWorkstation.join();
        return seen;
    }

    // Clock seconds at each of the other's ticks: its session's refresh is due at each, its
    // watchdog at every second, which takes a session that kept its stamp through one for dead.
    static constexpr int64_t TickSeconds = 16;
    static constexpr int Ticks = 7;
    static constexpr int64_t Arrival = 1781049600;
    static constexpr int64_t Departure = Arrival + 7 * 86400;
    static constexpr int RentObject = 7;
    const QString OtherSession = QStringLiteral("00000000000000000000000000000002");
};

// The window's thread is held through more than three of the other workstation's watchdog periods:
// at every tick of the other's time server the starting workstation's session is there, the period
// its open booking dialog holds stays locked to it, and the other cannot book that period; once the
// window works again, all stays so.
TEST_P(SessionWhileTheWindowWorks, AnotherWorkstationsTimeServerKeepsTheSessionAndItsLockWhileTheWindowsThreadIsHeld)
{
    std::unique_ptr<KxSQL> probe = mainForm().SQL().clone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessionRow(*probe, false); }, 10000)) << "the session was not written";
    // As the chart does for the booking dialog it opens.
    ASSERT_TRUE(mainForm().net().lockPeriod(Arrival, Departure, RentObject));
    ManualClock otherClock;
    otherClock.setUtcSeconds(harness->clock.utcSeconds());

    const QList<Seen> seen = otherWorkstationTicksWhileHeld(mainForm().SQL(), otherClock);

    ASSERT_EQ(seen.size(), Ticks);
    for (int tick = 0; tick < Ticks; ++tick) {
        EXPECT_EQ(seen[tick].sessionName, harness->sessionName) << "at tick " << tick;
        EXPECT_EQ(seen[tick].periodHolder, harness->sessionId) << "at tick " << tick;
        EXPECT_FALSE(seen[tick].booked) << "at tick " << tick;
    }
    harness->clock.setUtcSeconds(otherClock.utcSeconds());
    QTest::qWait(1500);
    EXPECT_TRUE(sessionRow(*probe, false));
    EXPECT_EQ(mainForm().net().getPeriodLockHolder(Arrival, Departure, RentObject), harness->sessionId);
    EXPECT_TRUE(mainForm().net().unlockPeriod(Arrival, Departure, RentObject));
    EXPECT_EQ(harness->shownDialogs(), QStringList());
}

// The first start after an upgrade holds the window's thread in its schema changes and the start's
// steps after them, before the keep-alive's first tick: at every tick of the other workstation's
// time server meanwhile the starting workstation's session is there.
TEST_P(SessionWhileTheWindowWorks, AnotherWorkstationsTimeServerKeepsTheSessionThroughTheStartAfterAnUpgrade)
{
    KxSQL &sql = mainForm().SQL();
    for (const DBTable table : {DBTables::AS, DBTables::ASR})
        ASSERT_TRUE(sql.Execute(sql.dialect().dropColumnStatement(DBAdapter::getInstance().getTableName(table),
                                                                  QStringLiteral("passengers"))));
    mainForm().globals().setDBVersion(QStringLiteral("1.0.8.2"));
    ManualClock otherClock;
    otherClock.setUtcSeconds(harness->clock.utcSeconds());
    // The upgrade's notice.
    harness->dialogs.scriptResult(MessageButton::Ok);
    QList<Seen> seen;
    harness->onProgress = [&](const QString &text) {
        // The last of the start's steps before the main window's own.
        if (text.startsWith(QStringLiteral("Brelvo Vurizizara Hauptformular")))
            seen = otherWorkstationTicksWhileHeld(MainForm->SQL(), otherClock);
    };

    harness->start();

    ASSERT_TRUE(harness->showStarted());
    EXPECT_EQ(mainForm().globals().getDBVersion(), QStringLiteral("1.0.9.0"));
    ASSERT_EQ(seen.size(), Ticks);
    for (int tick = 0; tick < Ticks; ++tick)
        EXPECT_EQ(seen[tick].sessionName, harness->sessionName) << "at tick " << tick;
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SessionWhileTheWindowWorks);

} // namespace

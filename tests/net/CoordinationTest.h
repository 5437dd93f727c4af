#pragma once

#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <deque>
#include <functional>
#include <map>
#include <memory>

// The clock of one workstation of a simulated network: its real seconds are the network's time
// plus an offset of its own (workstations never agree exactly), and its wall clock can be moved
// on its own, as a change of daylight saving time moves it.
class WorkstationClock final : public Clock {
public:
    WorkstationClock(const int64_t &networkTime, int64_t offset) : m_networkTime(networkTime), m_offset(offset) {}

    int64_t civilSeconds() const override { return utcSeconds() + 3600 + m_wallClockShift; }
    int64_t utcSeconds() const override { return m_networkTime + m_offset; }
    int64_t monotonicMs() const override { return m_networkTime * 1000; }

    void shiftWallClock(int64_t seconds) { m_wallClockShift += seconds; }

private:
    const int64_t &m_networkTime;
    const int64_t m_offset;
    int64_t m_wallClockShift = 0;
};

// One running instance of the program: its clock, its own connection and its NetControl.
struct Workstation {
    Workstation(const int64_t &networkTime, int64_t clockOffset) : clock(networkTime, clockOffset) {}

    WorkstationClock clock;
    // Owned by net; kept for watching the statements it runs.
    KxSQL *sql = nullptr;
    ErrorRecorder errors;
    std::unique_ptr<NetControl> net;
    // A stopped workstation never ticks again; a paused one until the network's time reaches
    // pausedUntil; a busy one is inside a call that sleeps.
    bool stopped = false;
    int64_t pausedUntil = 0;
    bool busy = false;
    int64_t nextTick = 0;

    const QString &id() const { return net->getSessionId(); }
};

// Workstations on one database whose time is simulated: each second, every running workstation
// whose turn it is ticks, and then waits one or two seconds until its next tick. A workstation
// that sleeps (waiting for a named lock) lets the others run meanwhile.
class SimulatedNetwork {
public:
    static constexpr int64_t StartTime = 1'750'000'000;

    SimulatedNetwork(const KxsqlTestConnection &connection, quint32 seed) : m_connection(connection), m_random(seed) {}

    // A workstation with the given session id whose clock is off the network's by the offset.
    Workstation &add(const QString &sessionId, int64_t clockOffset = 0);

    int64_t time() const { return m_time; }
    // Runs the network for the given seconds; after every second the check may end the run
    // early by returning true. Returns whether it did.
    bool run(int64_t seconds, const std::function<bool()> &stopWhen = {});
    // Runs the action at the beginning of the given second of the network's time.
    void at(int64_t time, std::function<void()> action) { m_scheduled.emplace(time, std::move(action)); }
    // The workstation that all running ones take for the time server; null while they differ.
    Workstation *agreedTimeServer();
    std::deque<Workstation> &workstations() { return m_workstations; }

private:
    void step();
    void sleep(Workstation &sleeper, int milliseconds);

    const KxsqlTestConnection &m_connection;
    QRandomGenerator m_random;
    int64_t m_time = StartTime;
    std::deque<Workstation> m_workstations;
    std::multimap<int64_t, std::function<void()>> m_scheduled;
};

// A fresh database with the coordination tables, connected the way the program connects, and
// an observer connection that reads the tables as they are.
class CoordinationTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of every row of the statement's result, as texts.
    QStringList column(const QString &statement);
    int count(const QString &table, const QString &where = QString());

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> observer;
    ErrorRecorder observerErrors;
    std::unique_ptr<SimulatedNetwork> network;
};

// Every statement a component completes, in order.
class StatementLog {
public:
    void attachTo(KxSQL &sql);
    const QStringList &statements() const { return m_statements; }
    void clear() { m_statements.clear(); }

private:
    QStringList m_statements;
};

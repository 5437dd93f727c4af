#pragma once

#include "db/SessionRefresh.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class KxSQL;

// Keeps the workstation's session row alive from a thread and a connection of its own while the
// window's thread does not tick: a widening at the start, a maintenance run or a long list holds
// that thread for longer than other workstations wait before they take a silent session for dead
// and free its period and named locks. The window's keep-alive hands over its refresh at each tick;
// once none came for a few seconds, the keeper writes the latest one, and goes on doing so until
// the window's thread ticks again. The time in it stays that of the window's last tick: a time
// server whose own work is held hands its office on to another workstation meanwhile.
class SessionKeeper {
public:
    // The keeper for the connection's engine, its connection made after the given one's.
    static std::unique_ptr<SessionKeeper> forConnection(const KxSQL &sql);

    virtual ~SessionKeeper();
    SessionKeeper(const SessionKeeper &) = delete;
    SessionKeeper &operator=(const SessionKeeper &) = delete;

    // From the window's thread: it ticked, and this is the session's refresh as of now. Before the
    // window's thread writes the session again, the keeper's write in hand ends: the window's
    // refresh would otherwise wait for its hold on the row or the file, or fail on it, and a write
    // the keeper took before the tick could land after the window's with an older time.
    void ticked(SessionRefresh refresh);

    // Where a keeper's write stands when the test's hold runs.
    enum class WriteMoment { BeforeItsStatements, BeforeItsCommit };
    // Tests hold a keeper's write in hand with it: it runs in the keeper's thread at both moments
    // of each write.
    static void setHold(std::function<void(WriteMoment)> hold);

protected:
    using Clock = std::chrono::steady_clock;

    // A write the database did not take is tried again after the given time.
    explicit SessionKeeper(std::chrono::milliseconds retry);
    // The class that writes starts the thread once it is made, and stops it in its own destructor,
    // within moments whatever the database does.
    void start();
    void stop();

    // In the keeper's thread: writes the refresh in a transaction of its own, calling
    // holdBeforeCommit() between its statements and its commit; whether it was written.
    virtual bool write(const SessionRefresh &refresh) = 0;
    static void holdBeforeCommit();
    // In the keeper's thread, at its end: closes the connection.
    virtual void close() = 0;
    // From the thread that stops the keeper, while the keeper's thread goes on: cuts a write in
    // hand, leaving it to the database.
    virtual void cut() {}

private:
    void keep();
    // Whether the window's thread has been quiet long enough and the next write is due; with the
    // mutex held.
    bool due(Clock::time_point now) const;

    const std::chrono::milliseconds m_retry;

    // Shared with the keeper's thread:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    SessionRefresh m_latest;
    Clock::time_point m_tickedAt;
    Clock::time_point m_nextWrite;
    bool m_writing = false;
    bool m_handOverWaited = false;
    bool m_stopping = false;
    bool m_threadDone = false;

    std::thread m_thread;
};

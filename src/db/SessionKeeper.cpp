#include "db/SessionKeeper.h"

#include "db/Kxsql.h"
#include "db/ServerSessionKeeper.h"
#include "db/SqlDialect.h"
#include "db/SqliteSessionKeeper.h"

#include <utility>

namespace {

using std::chrono::milliseconds;

std::mutex holdMutex;
std::function<void(SessionKeeper::WriteMoment)> testHold;

void hold(SessionKeeper::WriteMoment moment)
{
    std::function<void(SessionKeeper::WriteMoment)> held;
    {
        const std::lock_guard lock(holdMutex);
        held = testHold;
    }
    if (held)
        held(moment);
}

// How long without a tick of the window's thread makes the keeper write: the keep-alive ticks every
// second. Another workstation's time server takes a session for dead only once its stamp stood
// through a whole watchdog period of half a minute, so a refresh every few seconds keeps it.
constexpr milliseconds Quiet{3000};
constexpr milliseconds Refresh{5000};
// How often the keeper looks whether a write is due.
constexpr milliseconds Look{100};
// How long the window's tick waits for the keeper's write in hand. A write takes moments, and one
// that meets a hold on the row or the file gives up within a second; a write a silent server keeps
// longer meets the window's refresh, which the window's next tick takes again.
constexpr milliseconds HandOver{1500};
// How long an end waits for a write in hand before it cuts the keeper's connection, and how often
// it looks meanwhile.
constexpr milliseconds StopGrace{500};
constexpr milliseconds CutStep{10};

} // namespace

std::unique_ptr<SessionKeeper> SessionKeeper::forConnection(const KxSQL &sql)
{
    // A database file has no server to name a connection by: its keeper opens the file itself.
    if (sql.dialect().connectionIdQuery().isEmpty())
        return std::make_unique<SqliteSessionKeeper>(sql.databaseName());
    return std::make_unique<ServerSessionKeeper>(sql);
}

SessionKeeper::SessionKeeper(milliseconds retry) : m_retry(retry) {}

SessionKeeper::~SessionKeeper() = default;

void SessionKeeper::start()
{
    m_thread = std::thread([this] { keep(); });
}

void SessionKeeper::setHold(std::function<void(WriteMoment)> hold)
{
    const std::lock_guard lock(holdMutex);
    testHold = std::move(hold);
}

void SessionKeeper::holdBeforeCommit()
{
    hold(WriteMoment::BeforeItsCommit);
}

void SessionKeeper::ticked(SessionRefresh refresh)
{
    std::unique_lock lock(m_mutex);
    m_latest = std::move(refresh);
    m_tickedAt = Clock::now();
    // Once the window's thread falls quiet again, the keeper writes at once.
    m_nextWrite = {};
    // The keeper starts no other write before the window's thread has been quiet again. A write a
    // silent server keeps is waited for at one tick, not at each.
    if (m_writing && !std::exchange(m_handOverWaited, true))
        m_wake.wait_for(lock, HandOver, [this] { return !m_writing; });
}

bool SessionKeeper::due(Clock::time_point now) const
{
    return !m_latest.update.isEmpty() && now - m_tickedAt >= Quiet && now >= m_nextWrite;
}

void SessionKeeper::keep()
{
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, Look, [this] { return m_stopping; })) {
        if (!due(Clock::now()))
            continue;
        const SessionRefresh refresh = m_latest;
        const Clock::time_point tickedAt = m_tickedAt;
        m_writing = true;
        m_handOverWaited = false;
        lock.unlock();
        hold(WriteMoment::BeforeItsStatements);
        const bool written = write(refresh);
        lock.lock();
        m_writing = false;
        m_wake.notify_all();
        // After a tick meanwhile, the keeper writes once the window's thread falls quiet again.
        if (m_tickedAt == tickedAt)
            m_nextWrite = Clock::now() + (written ? Refresh : m_retry);
    }
    lock.unlock();
    // Closed where an end can still cut it, should the database not answer the close.
    close();
    lock.lock();
    m_threadDone = true;
    m_wake.notify_all();
}

void SessionKeeper::stop()
{
    if (!m_thread.joinable())
        return;
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
    // A database that does not answer the write in hand within the grace is left to end it: the
    // program's end waits for no silent server.
    m_wake.wait_for(lock, StopGrace, [this] { return m_threadDone; });
    while (!m_threadDone) {
        lock.unlock();
        cut();
        std::this_thread::sleep_for(CutStep);
        lock.lock();
    }
    lock.unlock();
    m_thread.join();
}

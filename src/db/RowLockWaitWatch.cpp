#include "db/RowLockWaitWatch.h"

#include "db/DatabaseWait.h"
#include "db/ServerAnswerLimit.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Only the window's thread tells a wait; long work is not cut.
bool cutsWrites()
{
    const QCoreApplication *application = QCoreApplication::instance();
    const bool windowThread = application && QThread::currentThread() == application->thread();
    const std::chrono::milliseconds probe{1};
    return windowThread && ServerAnswerLimit::forAnswerNow(probe) == probe;
}

} // namespace

RowLockWaitWatch::~RowLockWaitWatch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RowLockWaitWatch::watch(Cancel cancel)
{
    const std::lock_guard lock(m_mutex);
    m_cancel = std::move(cancel);
    m_deadline.reset();
    m_cancelled = false;
}

bool RowLockWaitWatch::takeCancelled()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_cancelled, false);
}

RowLockWaitWatch::Write::Write(RowLockWaitWatch &watch) : m_watch(watch)
{
    const std::lock_guard lock(m_watch.m_mutex);
    m_watch.m_cancelled = false;
    if (!m_watch.m_cancel || !cutsWrites())
        return;
    if (!m_watch.m_thread.joinable())
        m_watch.m_thread = std::thread([watch = &m_watch] { watch->run(); });
    // A step the program takes by itself is cut at its short wait, and not run again.
    m_watch.m_deadline = std::chrono::steady_clock::now() + DatabaseWait::limit(Piece);
    m_watch.m_changed.notify_all();
}

RowLockWaitWatch::Write::~Write()
{
    const std::lock_guard lock(m_watch.m_mutex);
    m_watch.m_deadline.reset();
}

void RowLockWaitWatch::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_deadline) {
            m_changed.wait(lock);
            continue;
        }
        const auto deadline = *m_deadline;
        if (m_changed.wait_until(lock, deadline) == std::cv_status::no_timeout || m_deadline != deadline)
            continue;
        m_deadline.reset();
        // Under the lock: the write cannot end its watch meanwhile. A statement that has just
        // ended has nothing left to cancel.
        if (m_cancel) {
            m_cancel();
            m_cancelled = true;
        }
    }
}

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

RowLockWaitWatch::RowLockWaitWatch() : m_deadline(m_mutex, [this] { cancelAtDeadline(); }) {}

RowLockWaitWatch::~RowLockWaitWatch()
{
    m_deadline.stop();
}

void RowLockWaitWatch::watch(Cancel cancel)
{
    const std::lock_guard lock(m_mutex);
    m_cancel = std::move(cancel);
    m_deadline.clear();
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
    m_watch.m_deadline.start();
    // A step the program takes by itself is cut at its short wait, and not run again.
    m_watch.m_deadline.set(DeadlineThread::Clock::now() + DatabaseWait::limit(Piece));
}

RowLockWaitWatch::Write::~Write()
{
    const std::lock_guard lock(m_watch.m_mutex);
    m_watch.m_deadline.clear();
}

void RowLockWaitWatch::cancelAtDeadline()
{
    // Under the lock: the write cannot end its watch meanwhile. A statement that has just ended
    // has nothing left to cancel.
    if (m_cancel) {
        m_cancel();
        m_cancelled = true;
    }
}

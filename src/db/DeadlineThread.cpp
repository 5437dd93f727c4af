/*
 * Waits on a worker thread for one deadline at a time, under the owner's mutex, and rechecks the
 * shared state after each wake.
 */
#include "db/DeadlineThread.h"

DeadlineThread::DeadlineThread(std::mutex &mutex, std::function<void()> act)
    : m_mutex(mutex), m_act(std::move(act))
{
}

DeadlineThread::~DeadlineThread()
{
    stop();
}

void DeadlineThread::start()
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void DeadlineThread::set(Clock::time_point deadline)
{
    m_deadline = deadline;
    m_changed.notify_all();
}

void DeadlineThread::clear()
{
    m_deadline.reset();
}

void DeadlineThread::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void DeadlineThread::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_deadline) {
            m_changed.wait(lock);
            continue;
        }
        const auto deadline = *m_deadline;
        // clear() wakes nobody: the thread sleeps on until the old time and finds here that the
        // deadline is gone.
        if (m_changed.wait_until(lock, deadline) == std::cv_status::no_timeout || m_deadline != deadline)
            continue;
        // Emptied first, so that a deadline the act sets survives it.
        m_deadline.reset();
        m_act();
    }
}

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// A thread of its owner's that acts once a deadline set passes, unless the deadline is cleared or
// set anew first. It shares its owner's mutex: the act runs under it, so that what the act reads
// cannot change meanwhile, and the deadline is set and cleared under it.
class DeadlineThread {
public:
    using Clock = std::chrono::steady_clock;

    DeadlineThread(std::mutex &mutex, std::function<void()> act);
    ~DeadlineThread();
    DeadlineThread(const DeadlineThread &) = delete;
    DeadlineThread &operator=(const DeadlineThread &) = delete;

    // Starts the thread unless it runs; with or without the mutex held.
    void start();
    // With the mutex held.
    void set(Clock::time_point deadline);
    void clear();
    // Ends the thread, before the owner gives up what the act uses; without the mutex held.
    void stop();

private:
    void run();

    std::mutex &m_mutex;
    std::function<void()> m_act;
    std::condition_variable m_changed;
    std::optional<Clock::time_point> m_deadline;
    bool m_stopping = false;
    std::thread m_thread;
};

/*
 * Reads the system's clocks and keeps the process-wide choice of clock in one atomic pointer,
 * where null stands for the system clock.
 */
#include "platform/Clock.h"

#include "platform/CivilTime.h"

#include <QDateTime>
#include <atomic>
#include <chrono>

namespace {
std::atomic<const Clock *> installedClock{nullptr};
}

const Clock &Clock::instance()
{
    static const SystemClock systemClock;
    const Clock *clock = installedClock.load();
    return clock ? *clock : systemClock;
}

void Clock::setInstance(const Clock *clock)
{
    // Only the pointer is kept, so the clock must stay alive until another is installed.
    installedClock.store(clock);
}

int64_t SystemClock::civilSeconds() const
{
    return civilSecondsOfInstant(utcSeconds());
}

int64_t SystemClock::utcSeconds() const
{
    return QDateTime::currentSecsSinceEpoch();
}

int64_t SystemClock::monotonicMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::advanceSeconds(int64_t seconds)
{
    // All readings move by the same span: 2 seconds add 2000 to the millisecond count.
    m_civil += seconds;
    m_utc += seconds;
    m_monotonic += seconds * 1000;
}

#pragma once

#include <cstdint>

// The program's three clocks. Booking dates and "today" use civil seconds: the local wall-clock
// date and time counted as if it were UTC, so day arithmetic never meets a time-zone shift. The
// coordination between workstations uses real seconds since 1970 UTC, which do not jump when
// daylight saving changes. Durations use a monotonic millisecond count.
class Clock {
public:
    virtual ~Clock() = default;

    virtual int64_t civilSeconds() const = 0;
    virtual int64_t utcSeconds() const = 0;
    virtual int64_t monotonicMs() const = 0;

    // The process-wide clock: the system's unless a test has installed another.
    static const Clock &instance();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setInstance(const Clock *clock);
};

class SystemClock final : public Clock {
public:
    int64_t civilSeconds() const override;
    int64_t utcSeconds() const override;
    int64_t monotonicMs() const override;
};

// A clock whose three readings are set by hand; advancing moves all three together.
class ManualClock final : public Clock {
public:
    int64_t civilSeconds() const override { return m_civil; }
    int64_t utcSeconds() const override { return m_utc; }
    int64_t monotonicMs() const override { return m_monotonic; }

    void setCivilSeconds(int64_t seconds) { m_civil = seconds; }
    void setUtcSeconds(int64_t seconds) { m_utc = seconds; }
    void setMonotonicMs(int64_t ms) { m_monotonic = ms; }
    void advanceSeconds(int64_t seconds);

private:
    int64_t m_civil = 0;
    int64_t m_utc = 0;
    int64_t m_monotonic = 0;
};

#pragma once

#include <cstdint>

// Repeats a day step while the day back or day forward button is held. Each button's state is
// 0 before its first press, 1 while held and -1 once released. Times are monotonic milliseconds
// in 64 bits, so nothing wraps.
class DayButtonRepeat {
public:
    enum class Button { Rewind, Forward };

    void reset();
    void press(Button button, int64_t nowMs);
    void release(Button button);

    // One idle pass: the day step due now (-1, 1, or 0 for none). A step is due when more than
    // intervalMs have passed since the press or the last step. keepIdling tells whether a button
    // is held, so the passes must come without waiting for input.
    int idlePass(int64_t nowMs, int intervalMs, bool &keepIdling);

    int rewindState() const { return m_rewindState; }
    int forwardState() const { return m_forwardState; }

private:
    int &stateOf(Button button) { return button == Button::Rewind ? m_rewindState : m_forwardState; }

    int m_rewindState = 0;
    int m_forwardState = 0;
    int64_t m_lastStepMs = 0;
};

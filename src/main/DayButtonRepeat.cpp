/*
 * Turns a held button into day steps; both buttons share one time stamp, which a press or a step
 * sets anew.
 */
#include "main/DayButtonRepeat.h"

void DayButtonRepeat::reset()
{
    m_rewindState = 0;
    m_forwardState = 0;
}

void DayButtonRepeat::press(Button button, int64_t nowMs)
{
    stateOf(button) = 1;
    m_lastStepMs = nowMs;
}

void DayButtonRepeat::release(Button button)
{
    stateOf(button) = -1;
}

int DayButtonRepeat::idlePass(int64_t nowMs, int intervalMs, bool &keepIdling)
{
    keepIdling = m_rewindState > 0 || m_forwardState > 0;
    // Pressed at 1000 with an interval of 300, a pass at 1300 still gives 0 and one at 1301 gives
    // a step.
    if (!keepIdling || nowMs <= m_lastStepMs + intervalMs)
        return 0;
    m_lastStepMs = nowMs;
    // With both buttons held, the rewind button wins.
    return m_rewindState == 1 ? -1 : 1;
}

#pragma once

#include <barrier>
#include <cstddef>
#include <utility>

// Where the parties of a race (workstations, or the test beside one) meet before each step. A
// party that fails leaves the meeting for good, so that the others go on without it and the test
// ends on that failure instead of waiting for ever at the next meeting.
class RaceMeeting {
public:
    explicit RaceMeeting(std::ptrdiff_t parties) : m_together(parties) {}

    // Waits until every party still in the race has come.
    void meet() { m_together.arrive_and_wait(); }

    // Runs one party's whole part; should it fail, the party leaves before the failure goes on.
    template <class Part> decltype(auto) attend(Part &&part)
    {
        try {
            return std::forward<Part>(part)();
        } catch (...) {
            m_together.arrive_and_drop();
            throw;
        }
    }

private:
    std::barrier<> m_together;
};

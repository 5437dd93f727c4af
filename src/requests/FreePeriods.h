#pragma once

#include <QList>
#include <cstdint>

// A period between two moments in the program's Unix seconds.
struct SecondsPeriod {
    int64_t start = 0;
    int64_t end = 0;

    bool operator==(const SecondsPeriod &) const = default;
};

// The free periods of a window, given the occupied periods that meet it in the order of their
// starts. A day stays occupied while any earlier period still covers it, so a short booking
// inside a long one frees nothing; periods that only touch leave nothing free between them.
QList<SecondsPeriod> freePeriods(const QList<SecondsPeriod> &occupiedByStart, int64_t windowStart, int64_t windowEnd);

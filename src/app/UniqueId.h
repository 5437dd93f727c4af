#pragma once

#include <QString>
#include <cstdint>
#include <random>

// The unique id of a new guest: two random blocks of 8 upper-case hex digits, ":" and the local
// time in upper-case hex with at least 10 digits, 27 characters in all. The generator is seeded
// once, so ids made within the same second differ.
class UniqueIdGenerator {
public:
    UniqueIdGenerator();

    QString next(int64_t civilSeconds);

private:
    std::mt19937 m_generator;
};

/*
 * Draws integers from one generator shared by the whole process, so each draw or reseed shifts
 * what later callers get.
 */
#include "app/ProcessRandom.h"

#include <algorithm>
#include <random>

namespace {
std::mt19937 &processGenerator()
{
    static std::mt19937 generator; // the fixed default seed
    return generator;
}
} // namespace

void Randomize(uint32_t seed)
{
    processGenerator().seed(seed);
}

int RandomBetween(int from, int to)
{
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    if (low == high)
        return low;
    // Both bounds are inclusive here, hence the -1: arguments 5 and 2 draw from 2 to 4.
    std::uniform_int_distribution<int64_t> draw(low, int64_t(high) - 1);
    return static_cast<int>(draw(processGenerator()));
}

#pragma once

#include <cstdint>

// The process's one random generator. It starts from a fixed seed, so a run draws the same
// numbers until someone reseeds it.

void Randomize(uint32_t seed);

// A uniformly drawn r with min(from, to) <= r < max(from, to); from = to gives from.
int RandomBetween(int from, int to);

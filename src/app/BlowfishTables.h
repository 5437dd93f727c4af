#pragma once

#include <array>
#include <cstdint>

// The published initial P-array and S-boxes of Blowfish.
extern const std::array<uint32_t, 18> BlowfishInitialP;
extern const std::array<std::array<uint32_t, 256>, 4> BlowfishInitialS;

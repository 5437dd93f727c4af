#pragma once

#include <QString>
#include <cstdint>

// The unique id of a new guest: two random blocks of 8 upper-case hex digits, ":" and the local
// time in upper-case hex with at least 10 digits, 27 characters in all. The blocks come from the
// system-seeded generator, so ids made within the same second, or on two workstations started at
// the same moment, differ.
QString makeUniqueId(int64_t civilSeconds);

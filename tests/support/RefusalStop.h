#pragma once

#include "db/KxSqlRefusal.h"

#include <optional>
#include <utility>

// Runs a command on a connection whose handler stops it at a refused statement, as the program's
// does (ErrorRecorder::attachStoppingTo): the refusal it stopped at, nothing when it ran through.
template <typename Work> std::optional<KxSqlRefusal> stoppedByRefusal(Work &&work)
{
    try {
        std::forward<Work>(work)();
    } catch (const KxSqlRefusal &refusal) {
        return refusal;
    }
    return std::nullopt;
}

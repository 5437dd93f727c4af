#pragma once

#include <QString>
#include <chrono>
#include <optional>

// A short read of a database file on a connection of its own, beside one that waits for the file:
// SQLite forbids the waiting connection any statement while its busy handler runs.
namespace SqliteSideRead {

// Whether the statement finds a row in the file; nothing when the file could not be read, within
// the wait where another connection holds it.
std::optional<bool> findsRow(const QString &file, const QString &statement, std::chrono::milliseconds wait);

} // namespace SqliteSideRead

#pragma once

#include "db/Kxsql.h"
#include "db/SqliteDialect.h"

#include <chrono>

// While it lives, another workstation's write on the SQLite file outlasts the wait of the
// program's connection at once.
class ShortBusyWait {
public:
    explicit ShortBusyWait(KxSQL &program)
    {
        SqliteDialect::setBusyWait(std::chrono::milliseconds(300));
        // The connection opens again with the short wait.
        program.SetConnectionActive(false);
    }
    ~ShortBusyWait() { SqliteDialect::setBusyWait(m_before); }
    ShortBusyWait(const ShortBusyWait &) = delete;
    ShortBusyWait &operator=(const ShortBusyWait &) = delete;

private:
    std::chrono::milliseconds m_before = SqliteDialect::busyWait();
};

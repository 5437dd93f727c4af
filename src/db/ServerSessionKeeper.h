#pragma once

#include "db/SessionKeeper.h"

#include <memory>
#include <mutex>

// The session's keeper on a server: its connection, a copy of the program's, writes the session's
// row beside the window's connection, whose long work holds other tables, not that row.
class ServerSessionKeeper final : public SessionKeeper {
public:
    explicit ServerSessionKeeper(const KxSQL &sql);
    ~ServerSessionKeeper() override;
    ServerSessionKeeper(const ServerSessionKeeper &) = delete;
    ServerSessionKeeper &operator=(const ServerSessionKeeper &) = delete;

private:
    bool write(const SessionRefresh &refresh) override;
    void close() override;
    void cut() override;

    // The keeper's thread alone, but for a cut under the mutex.
    std::mutex m_sqlMutex;
    std::unique_ptr<KxSQL> m_sql;
};

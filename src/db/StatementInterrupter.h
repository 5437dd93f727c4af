#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class KxSQL;

// Asks a server, on a connection and in a thread of their own, to stop the statements of another
// of its connections, again and again until told to end: a statement may begin right after an
// interrupt. A server that does not answer keeps the interrupting connection's open waiting as
// long as the connect limit; the thread owns all it uses and is then left to end by itself, so that
// nothing waits for a silent server.
class StatementInterrupter {
public:
    // The interrupting connection, not yet open, and the server's id of the connection to stop.
    StatementInterrupter(std::unique_ptr<KxSQL> connection, const QString &stoppedConnectionId);
    // Ends the interrupts; waits for the thread only while it is not waiting for the server.
    ~StatementInterrupter();
    StatementInterrupter(const StatementInterrupter &) = delete;
    StatementInterrupter &operator=(const StatementInterrupter &) = delete;

private:
    struct Shared {
        std::atomic<bool> over = false;
        std::atomic<bool> ended = false;
    };

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

#pragma once

#include "db/DeadlineThread.h"

#include <chrono>
#include <functional>
#include <mutex>

// Where a server waits for another connection's row without end and without giving the window's
// thread back (Firebird's lock wait), a thread of the session's cancels a write of the window's
// thread that still runs after a piece of the wait: the statement alone is undone, the window's
// thread tells the wait and runs the statement again (RowLockWait), then waiting to its end.
class RowLockWaitWatch {
public:
    // Cancels the statement the connection runs, from another thread; nothing where none runs.
    using Cancel = std::function<void()>;

    // How long a write runs before it is cancelled to tell its wait.
    static constexpr std::chrono::milliseconds Piece{1000};

    RowLockWaitWatch();
    ~RowLockWaitWatch();
    RowLockWaitWatch(const RowLockWaitWatch &) = delete;
    RowLockWaitWatch &operator=(const RowLockWaitWatch &) = delete;

    // The open connection's cancel; none once it is closed, or where the server's own wait ends in
    // pieces.
    void watch(Cancel cancel);

    // While one lives, a write of the window's thread runs and is cancelled after a piece, or after
    // the short wait of a step the program takes by itself; long work is not cut.
    class Write {
    public:
        explicit Write(RowLockWaitWatch &watch);
        ~Write();
        Write(const Write &) = delete;
        Write &operator=(const Write &) = delete;

    private:
        RowLockWaitWatch &m_watch;
    };

    // Whether the last write was cancelled after its piece; asking forgets it.
    bool takeCancelled();

private:
    void cancelAtDeadline();

    std::mutex m_mutex;
    Cancel m_cancel;
    bool m_cancelled = false;
    DeadlineThread m_deadline; // started with the first write watched
};

#pragma once

#include "db/DeadlineThread.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

// Limits the wait for a server's answer where the client library waits without end (Firebird's
// waits in poll() with no time limit for as long as its TCP connection stays open, also for the
// answers that open a connection), or as long as options fixed at its connect say (MariaDB's, set
// to the long work's limit): when one answer takes longer than the limit, the connection's socket
// is shut down, so that the library returns a network error and the session handles the
// connection as lost, or its open as failed. During long work the limit is the long work's.
class AnswerWatchdog {
public:
    AnswerWatchdog();
    ~AnswerWatchdog();
    AnswerWatchdog(const AnswerWatchdog &) = delete;
    AnswerWatchdog &operator=(const AnswerWatchdog &) = delete;

    // The socket of the connection now open, with the limit of its answers; -1 once it is closed,
    // or when the library's own options alone limit its answers. The watchdog keeps a descriptor
    // of its own for the socket: the library may close its number without telling (a connection the
    // server ended), and the system give that number to another connection, which a shutdown by
    // number would cut instead.
    void watch(int socket, std::chrono::milliseconds limit);

    // Whether the watchdog cut the watched connection at an answer that outlasted the limit: the
    // server was not told, and may still be working on the statement.
    bool cutAnAnswer();

    // The answer awaited now waits for the program's own long work: its limit runs from now, and is
    // the long work's.
    void awaitLongWork();

    // From any thread: cuts the connection at once, open or being opened, as at a deadline; what
    // the server was doing is left to it.
    void cutNow();

    // The connection waits for an answer while the object lives, within the limit watched or, where
    // one is given, a shorter one.
    class Wait {
    public:
        explicit Wait(AnswerWatchdog &watchdog, std::optional<std::chrono::milliseconds> shorter = std::nullopt);
        ~Wait();
        Wait(const Wait &) = delete;
        Wait &operator=(const Wait &) = delete;

    private:
        AnswerWatchdog &m_watchdog;
        bool m_watched;
    };

    // A connection is being opened while the object lives, on a socket the library makes itself:
    // when the open outlasts the limit, the socket that findSocket names then (-1 for none) is
    // shut down.
    class Connecting {
    public:
        Connecting(AnswerWatchdog &watchdog, std::chrono::milliseconds limit, std::function<int()> findSocket);
        ~Connecting();
        Connecting(const Connecting &) = delete;
        Connecting &operator=(const Connecting &) = delete;

    private:
        AnswerWatchdog &m_watchdog;
    };

private:
    // Cuts the connection whose answer or open outlasted the limit; with the mutex held.
    void shutDownAtDeadline();
    // Shuts the connection's socket down, the one being opened or the one watched; whether there
    // was one. With the mutex held.
    bool shutDownSocket();
    // Gives up the descriptor of the socket watched; with the mutex held.
    void releaseSocket();

    std::mutex m_mutex;
    int m_socket = -1; // the watchdog's own descriptor of the connection's socket
    std::chrono::milliseconds m_limit{0};
    int m_waits = 0;
    bool m_answerCut = false; // since the socket was watched
    std::function<int()> m_connectingSocket; // while a connection is being opened
    DeadlineThread m_deadline; // started with the first socket watched or opened
};

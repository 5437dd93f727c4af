#pragma once

#include <chrono>

// How long a session waits for one answer of a database server before it takes the connection
// for lost: a connection that died without a word (a server machine switched off, a connection
// the server dropped without telling) is then noticed and handled as an outage instead of
// freezing the program. The statements of its commands are answered well within a minute; long
// work has a limit of its own, on every engine's connections. Set for the connections opened after
// the call; tests shorten it.
class ServerAnswerLimit {
public:
    static constexpr std::chrono::seconds Standard{60};
    // The limit of one answer during long work: building an index, filling or widening a column of
    // every booking, a statistic of many years or the database tools' copy can outlast the standard
    // limit on a large agency under load, and is cut only when the connection has surely died.
    static constexpr std::chrono::seconds LongWorkStandard{30 * 60};

    static std::chrono::seconds current();
    static void set(std::chrono::seconds limit);

    // The limit of an answer awaited now in this thread: the standard one, or the long work's while
    // the thread does such.
    static std::chrono::milliseconds forAnswerNow(std::chrono::milliseconds standard);

    // While an object lives, its thread does long work on the database: the answers awaited in the
    // thread meanwhile have the long work's limit; other threads' keep theirs.
    class LongWork {
    public:
        LongWork();
        ~LongWork();
        LongWork(const LongWork &) = delete;
        LongWork &operator=(const LongWork &) = delete;
    };
};

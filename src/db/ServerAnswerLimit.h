#pragma once

#include <chrono>

// How long a session waits for one answer of a database server before it takes the connection
// for lost: a connection that died without a word (a server machine switched off, a connection
// the server dropped without telling) is then noticed and handled as an outage instead of
// freezing the program. Every statement the program runs, the longest ones (a year's statistic,
// building the search indexes) included, is answered well within a minute. Set for the
// connections opened after the call; tests shorten it.
class ServerAnswerLimit {
public:
    static constexpr std::chrono::seconds Standard{60};

    static std::chrono::seconds current();
    static void set(std::chrono::seconds limit);
};
